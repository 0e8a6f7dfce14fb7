/*
 * A target is replaced safely: open creates a temporary file beside it, write adds text, commit
 * closes the file and renames it over the target, and discard removes it instead.
 */
#include "replacing_file.h"

namespace common {

ReplacingFile::OpenResult ReplacingFile::open() {
  discard();
  // The checks come before any file is created, so a refused target leaves nothing behind.
  if (fs_->is_special(target_)) return OpenResult::kNotRegular;
  if (!fs_->may_write(target_)) return OpenResult::kNotWritable;
  file_ = fs_->create_temp_beside(target_, &temp_path_);
  if (!file_) {
    temp_path_.clear();
    return OpenResult::kCannotCreate;
  }
  return OpenResult::kOpen;
}

void ReplacingFile::write(std::string_view text) {
  std::string_view line_end = fs_->text_line_end();
  // Text is converted only when the line end differs from "\n". For example, "a\nb" with "\r\n" is
  // written as "a", "\r\n", "b".
  if (content_ == Content::kBinary || line_end == "\n") {
    file_->write(text);
    return;
  }
  size_t start = 0;
  for (size_t newline = text.find('\n'); newline != std::string_view::npos;
       newline = text.find('\n', start)) {
    file_->write(text.substr(start, newline - start));
    file_->write(line_end);
    start = newline + 1;
  }
  file_->write(text.substr(start));
}

ReplacingFile::CommitResult ReplacingFile::commit() {
  // The reason for failure is read before the reset frees the file object. After a failed close,
  // the temporary file is removed.
  bool closed = file_->close();
  if (!closed) failure_ = file_->failure();
  file_.reset();
  if (!closed) {
    discard();
    return CommitResult::kWriteFailed;
  }
  // On a failed rename, temp_path_ is kept, so the complete file is still there.
  if (!fs_->rename_file(temp_path_, target_)) return CommitResult::kRenameFailed;
  temp_path_.clear();
  return CommitResult::kDone;
}

void ReplacingFile::discard() {
  file_.reset();
  if (temp_path_.empty()) return;
  fs_->remove_file(temp_path_);
  temp_path_.clear();
}

}  // namespace common
