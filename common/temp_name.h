// The names of the temporary files that an output is written to before it
// replaces its target (".table.csv.tmp-a1B2c3" beside "table.csv"). A run
// that is killed or loses its machine cannot remove them; the next run
// knows its own by these names and removes those no writer holds any more.
// They keep their leading dot on every system: on Linux it hides them from
// a listing, on Windows it does no harm, and scripts that look for
// ".NAME.tmp-" keep working.
#ifndef VANTELORIX_COMMON_TEMP_NAME_H_
#define VANTELORIX_COMMON_TEMP_NAME_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace common {

/// How many letters or digits follow ".tmp-".
inline constexpr size_t kTempSuffixLength = 6;

/// The file name of the target that the temporary file `file_name` was made
/// for ("table.csv" for ".table.csv.tmp-a1B2c3"); nothing for any other name.
std::optional<std::string> temp_target(std::string_view file_name);

/// A path as its folder, with its separator ("out/", "" for none), and its
/// file name.
std::pair<std::string, std::string> folder_and_name(const std::string& path);

}  // namespace common

#endif  // VANTELORIX_COMMON_TEMP_NAME_H_
