/*
 * Opens or creates the file with all sharing, waits for an exclusive LockFileEx lock on the
 * largest byte range, and releases both in the destructor.
 */
#include "file_lock.h"

#include <windows.h>

#include "utf16.h"

namespace vantelorix {

FileLock::FileLock(const std::string& path) {
  HANDLE file = CreateFileW(common::widen(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // Stored before locking, so the destructor closes the handle even when the lock fails.
  handle_ = file;
  OVERLAPPED whole = {};
  held_ = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) != 0;
}

FileLock::~FileLock() {
  if (!handle_) return;
  if (held_) {
    OVERLAPPED whole = {};
    UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole);
  }
  CloseHandle(handle_);
}

}  // namespace vantelorix
