// The safe replace of an output file: everything is written to a temporary
// file beside the target, flushed to the disk, and renamed over the target
// only once complete. Readers see the old file or the whole new one, and a
// failed or interrupted writer never costs the user an earlier file.
//
// A target that exists and is no regular file (a folder, a FIFO, a device)
// is refused: renaming over it would replace that node with a plain file.
// So is a target the user may not write (read-only, another user's), which
// renaming would replace all the same.
// Until committed, the temporary file is removed on failure or destruction.
#ifndef VANTELORIX_COMMON_REPLACING_FILE_H_
#define VANTELORIX_COMMON_REPLACING_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "file_system.h"

namespace common {

class ReplacingFile {
 public:
  enum class OpenResult { kOpen, kNotRegular, kNotWritable, kCannotCreate };
  enum class CommitResult { kDone, kWriteFailed, kRenameFailed };
  /// Text is written with the platform's line ends (see
  /// FileSystem::text_line_end()); binary contents byte for byte.
  enum class Content { kText, kBinary };

  ReplacingFile(FileSystem* fs, std::string target, Content content = Content::kText)
      : fs_(fs), target_(std::move(target)), content_(content) {}
  ~ReplacingFile() { discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  /// Creates the temporary file.
  OpenResult open();
  void write(std::string_view text);
  /// Closes the temporary file (flushed to the disk) and renames it over the
  /// target. After kWriteFailed the temporary file is gone; after
  /// kRenameFailed it is still there, complete, for the caller to keep()
  /// or to leave to discard().
  CommitResult commit();
  /// Removes the temporary file, if any; the target stays as it was.
  void discard();
  /// Gives up the temporary file, which then outlives this object.
  void keep() { temp_path_.clear(); }

  const std::string& target() const { return target_; }
  /// After kWriteFailed: the system's reason, or empty when there is none.
  const std::string& failure() const { return failure_; }
  /// Empty once committed, discarded or kept.
  const std::string& temp_path() const { return temp_path_; }

 private:
  FileSystem* fs_;
  std::string target_;
  Content content_;
  std::string temp_path_;
  std::string failure_;
  std::unique_ptr<WritableFile> file_;
};

}  // namespace common

#endif  // VANTELORIX_COMMON_REPLACING_FILE_H_
