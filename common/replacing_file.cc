#include "replacing_file.h"

namespace common {

ReplacingFile::OpenResult ReplacingFile::open() {
  discard();
  if (fs_->is_special(target_)) return OpenResult::kNotRegular;
  file_ = fs_->create_temp_beside(target_, &temp_path_);
  if (!file_) {
    temp_path_.clear();
    return OpenResult::kCannotCreate;
  }
  return OpenResult::kOpen;
}

ReplacingFile::CommitResult ReplacingFile::commit() {
  bool closed = file_->close();
  file_.reset();
  if (!closed) {
    discard();
    return CommitResult::kWriteFailed;
  }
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
