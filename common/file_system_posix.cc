#include "file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// What read_pieces reads at a time: large enough that the reading costs
// little beside what is done with it.
constexpr size_t kReadPiece = 1 << 20;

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

bool RealFileSystem::read_pieces(const std::string& path,
                                 const std::function<bool(std::string_view piece)>& each) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  std::unique_ptr<char[]> buffer(new char[kReadPiece]);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer.get(), kReadPiece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!each(std::string_view(buffer.get(), static_cast<size_t>(n)))) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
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

std::string_view RealFileSystem::text_line_end() const { return "\n"; }

}  // namespace common
