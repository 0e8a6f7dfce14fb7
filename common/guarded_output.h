// An output file of the programs (a table, a chart file, the manifest, the
// long table, the report's files): written through the safe replace, so that the target is
// replaced only once complete, and with its temporary file known to the
// interrupt handler from the moment it exists until it is renamed or
// removed, so that Ctrl-C or a termination request never leaves it behind.
// Outputs written at once on several threads each hold a cleanup slot of
// their own.
#ifndef VANTELORIX_COMMON_GUARDED_OUTPUT_H_
#define VANTELORIX_COMMON_GUARDED_OUTPUT_H_

#include <string>
#include <string_view>

#include "replacing_file.h"

namespace common {

class GuardedOutput {
 public:
  using OpenResult = ReplacingFile::OpenResult;
  using CommitResult = ReplacingFile::CommitResult;
  using Content = ReplacingFile::Content;

  GuardedOutput(FileSystem* fs, std::string target, Content content = Content::kText)
      : file_(fs, std::move(target), content) {}
  /// Removes the temporary file when it was neither committed nor kept.
  ~GuardedOutput() { discard(); }
  GuardedOutput(const GuardedOutput&) = delete;
  GuardedOutput& operator=(const GuardedOutput&) = delete;

  /// Creates the temporary file and registers it, both or neither.
  OpenResult open();
  void write(std::string_view text) { file_.write(text); }
  /// As ReplacingFile::commit(); after kRenameFailed the complete temporary
  /// file is still there (and still registered) for keep() or discard().
  CommitResult commit();
  void discard();
  /// Gives up the temporary file: it outlives the run, the interrupt too.
  void keep();

  /// The safe replace itself, for writers that take it.
  ReplacingFile* file() { return &file_; }
  const std::string& target() const { return file_.target(); }
  /// After kWriteFailed: the system's reason, or empty when there is none.
  const std::string& failure() const { return file_.failure(); }
  const std::string& temp_path() const { return file_.temp_path(); }

 private:
  void forget();

  ReplacingFile file_;
  int slot_ = -1;
};

}  // namespace common

#endif  // VANTELORIX_COMMON_GUARDED_OUTPUT_H_
