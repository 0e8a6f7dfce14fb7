#include "file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temp_name.h"

namespace common {

namespace {

class StdioFile : public WritableFile {
 public:
  explicit StdioFile(FILE* file) : file_(file) {
    setvbuf(file_, nullptr, _IOFBF, 1 << 16);
  }
  ~StdioFile() override {
    if (file_ != nullptr) fclose(file_);
  }
  void write(std::string_view text) override {
    if (fwrite(text.data(), 1, text.size(), file_) != text.size()) fail();
  }
  bool close() override {
    bool ok = !failed_;
    if (ok && (fflush(file_) != 0 || ferror(file_))) ok = fail();
    // The table is complete only once it is on the disk, not in a cache.
    if (ok && fsync(fileno(file_)) != 0) ok = fail();
    if (fclose(file_) != 0 && ok) ok = fail();
    file_ = nullptr;
    return ok;
  }
  std::string failure() const override { return failure_; }

 private:
  // Keeps the first reason: later ones follow from it.
  bool fail() {
    if (!failed_ && errno != 0) failure_ = std::strerror(errno);
    failed_ = true;
    return false;
  }

  FILE* file_;
  bool failed_ = false;
  std::string failure_;
};

// A temporary file younger than this may be one whose writer has made it
// but not locked it yet, or has closed it and not yet renamed it.
constexpr time_t kSettleSeconds = 2;

// The writer's lock on its temporary file, held while the file is open: a
// POSIX record lock, which NFS carries to the other machines of a shared
// folder, and which the system gives up when the writer dies.
bool lock_temp(int fd, bool wait) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool RealFileSystem::read_file(const std::string& path, std::string* contents) {
  contents->clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (S_ISREG(st.st_mode)) contents->reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    contents->append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}


bool RealFileSystem::may_write(const std::string& path) {
  return access(path.c_str(), W_OK) == 0 || errno == ENOENT;
}

bool RealFileSystem::can_read(const std::string& path) {
  FILE* file = fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  fclose(file);
  return !is_directory(path);
}

bool RealFileSystem::is_special(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

void RealFileSystem::remove_file(const std::string& path) {
  if (!path.empty()) unlink(path.c_str());
}

std::unique_ptr<WritableFile> RealFileSystem::create_temp_beside(const std::string& target,
                                                                 std::string* temp_path) {
  if (target.empty() || target.back() == '/' || is_special(target)) return nullptr;
  size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern = folder + "." + name + ".tmp-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int fd = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  lock_temp(fd, false);
  // mkstemp makes the file private; the table gets the permissions any
  // newly created file of the user would get.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  FILE* file = fdopen(fd, "w");
  if (file == nullptr) {
    ::close(fd);
    unlink(buffer.data());
    return nullptr;
  }
  *temp_path = buffer.data();
  return std::make_unique<StdioFile>(file);
}

bool RealFileSystem::rename_file(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

void RealFileSystem::remove_abandoned_temps(
    const std::string& folder, const std::function<bool(const std::string&)>& is_target) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    std::optional<std::string> target = temp_target(entry->d_name);
    if (target && is_target(*target)) names.push_back(entry->d_name);
  }
  closedir(dir);
  time_t now = time(nullptr);
  for (const std::string& name : names) {
    std::string path = folder + name;
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    bool settled =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kSettleSeconds;
    // Removed while this process holds the lock, so that no writer takes it
    // up in between.
    if (settled && lock_temp(fd, false)) unlink(path.c_str());
    close(fd);
  }
}

std::string_view RealFileSystem::text_line_end() const { return "\n"; }

}  // namespace common

namespace common {

namespace {

class PosixReadableFile : public ReadableFile {
 public:
  explicit PosixReadableFile(int fd) : fd_(fd) {}
  ~PosixReadableFile() override { ::close(fd_); }
  bool read(std::string* piece) override {
    char buffer[1 << 16];
    for (;;) {
      ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed_ = true;
      if (n <= 0) return false;
      piece->append(buffer, static_cast<size_t>(n));
      return true;
    }
  }
  bool failed() const override { return failed_; }

 private:
  int fd_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<ReadableFile> RealFileSystem::open_file(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PosixReadableFile>(fd);
}

}  // namespace common
