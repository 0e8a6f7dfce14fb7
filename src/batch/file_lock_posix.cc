/*
 * Waits for an exclusive fcntl lock on the whole file and keeps it until the destructor closes the
 * descriptor.
 */
#include "file_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vantelorix {

FileLock::FileLock(const std::string& path) {
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return;
  // Zero start and length cover the whole file, however it grows.
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int result;
  do {
    result = fcntl(fd_, F_SETLKW, &lock);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
}

FileLock::~FileLock() {
  // Closing the file gives the lock up.
  if (fd_ >= 0) close(fd_);
}

}  // namespace vantelorix
