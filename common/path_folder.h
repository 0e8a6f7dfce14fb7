// Where a relative path was looked for: a message about a file that cannot
// be opened names the folder too, since "chart.dat" alone does not say
// which folder the program was started in (a shortcut's or a scheduled
// task's start folder is easily another than the user thinks).
#ifndef VANTELORIX_COMMON_PATH_FOLDER_H_
#define VANTELORIX_COMMON_PATH_FOLDER_H_

#include <string>

namespace common {

/// The absolute folder a relative UTF-8 `path` stands in, from the current
/// folder ("sub/chart.dat" run in /home/jo gives "/home/jo/sub"); empty for
/// an absolute path, which names its folder itself.
std::string folder_looked_in(const std::string& path);

/// " (in the folder FOLDER)" for a relative path, empty for an absolute one:
/// to follow the path in a message.
std::string folder_note(const std::string& path);

}  // namespace common

#endif  // VANTELORIX_COMMON_PATH_FOLDER_H_
