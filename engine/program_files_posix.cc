/*
 * Finds the running program's folder through the /proc/self/exe link, and leaves the ephemeris
 * folder to the library's own choice.
 */
#include "program_files.h"

#include <climits>

#include <unistd.h>

namespace transit_engine {

std::string running_program_folder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  std::string full(path, static_cast<size_t>(length));
  size_t slash = full.rfind('/');
  return slash == std::string::npos ? "" : full.substr(0, slash == 0 ? 1 : slash);
}

std::string ephemeris_folder() { return ""; }

}  // namespace transit_engine
