// A lock on a file that several processes, on one machine or on several
// sharing the folder, take in turn: the shards of one list take it while
// they merge their lines into the manifest. POSIX record locks (which NFS
// carries) on Linux, LockFileEx on Windows.
#ifndef VANTELORIX_BATCH_FILE_LOCK_H_
#define VANTELORIX_BATCH_FILE_LOCK_H_

#include <string>

namespace vantelorix {

/// A lock held while it lives: the seam a batch takes its lock through.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
  /// False when the lock could not be taken.
  virtual bool held() const = 0;
};

class FileLock : public HeldLock {
 public:
  /// Waits until the lock on `path` (created when missing) is held.
  explicit FileLock(const std::string& path);
  ~FileLock() override;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// False when the lock file could not be opened or locked.
  bool held() const override { return held_; }

 private:
  bool held_ = false;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_FILE_LOCK_H_
