/*
 * Gives the absolute folder that a relative UTF-8 path is resolved in, for use in messages.
 */
#include "path_folder.h"

#include <filesystem>
#include <system_error>

namespace common {

namespace fs = std::filesystem;

std::string folder_looked_in(const std::string& path) {
  const fs::path given = fs::u8path(path);
  // Empty and absolute paths give "", so folder_note adds nothing for them.
  if (path.empty() || given.is_absolute()) return "";
  std::error_code ec;
  fs::path whole = fs::absolute(given, ec);
  if (ec) return "";
  // For example, "./sub/../chart.dat" run in C:\w becomes C:\w\chart.dat, so the result is C:\w.
  return whole.lexically_normal().parent_path().make_preferred().u8string();
}

std::string folder_note(const std::string& path) {
  std::string folder = folder_looked_in(path);
  return folder.empty() ? "" : " (in the folder " + folder + ")";
}

}  // namespace common
