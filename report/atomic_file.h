// Writing a file so that readers see either the old file or the whole new
// one, never half of it: the contents go to a temporary file beside the
// target, which is renamed over the target only once fully written. Staging
// and committing are separate so that several files can all be written
// before any of them replaces its target.
#ifndef VANTELORIX_REPORT_ATOMIC_FILE_H_
#define VANTELORIX_REPORT_ATOMIC_FILE_H_

#include <optional>
#include <string>
#include <string_view>

namespace report {

struct StagedFile {
  std::string path;       // where the file is meant to be
  std::string temp_path;  // where its contents wait
};

// Writes contents to a fresh temporary file in path's folder.
std::optional<StagedFile> Stage(const std::string& path, std::string_view contents,
                                std::string* error);
// Renames the temporary file over the target; on failure removes it.
bool Commit(const StagedFile& staged, std::string* error);
// Removes the temporary file, leaving the target as it was.
void Discard(const StagedFile& staged);

bool WriteFileAtomically(const std::string& path, std::string_view contents,
                         std::string* error);

}  // namespace report

#endif  // VANTELORIX_REPORT_ATOMIC_FILE_H_
