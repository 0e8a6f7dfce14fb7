#include "program_files.h"

#include <vector>

#include <windows.h>

#include "utf16.h"

namespace transit_engine {

std::string running_program_folder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      std::wstring program(path.data(), length);
      size_t separator = program.find_last_of(L"\\/");
      if (separator == std::wstring::npos) return "";
      return common::narrow(program.substr(0, separator));
    }
    path.resize(path.size() * 2);
  }
}

// The library opens its files with fopen(), which takes this UTF-8 folder
// as it is because the program's manifest makes UTF-8 its code page.
std::string ephemeris_folder() { return running_program_folder(); }

}  // namespace transit_engine
