/*
 * Recognizes temporary file names of the form ".NAME.tmp-XXXXXX" and gives back NAME, and splits a
 * path at its last folder separator.
 */
#include "temp_name.h"

#include "file_system.h"

namespace common {

std::optional<std::string> temp_target(std::string_view file_name) {
  constexpr std::string_view kMark = ".tmp-";
  // At least 13 characters are needed: the dot, one character of the target name, ".tmp-" and six
  // letters or digits.
  if (file_name.size() < 2 + kMark.size() + kTempSuffixLength || file_name[0] != '.')
    return std::nullopt;
  size_t mark = file_name.size() - kTempSuffixLength - kMark.size();
  if (file_name.substr(mark, kMark.size()) != kMark) return std::nullopt;
  for (char c : file_name.substr(mark + kMark.size())) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter) return std::nullopt;
  }
  // For ".table.csv.tmp-a1B2c3" (21 characters), mark is 21-6-5 = 10, and substr(1, 9) is
  // "table.csv".
  return std::string(file_name.substr(1, mark - 1));
}

std::pair<std::string, std::string> folder_and_name(const std::string& path) {
  size_t separator = path.find_last_of(kFolderSeparators);
  if (separator == std::string::npos) return {"", path};
  return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

}  // namespace common
