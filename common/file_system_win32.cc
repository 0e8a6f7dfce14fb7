#include "file_system.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <windows.h>

#include "temp_name.h"
#include "utf16.h"

namespace common {
namespace {

// Written as given, byte for byte; ReplacingFile turns the line ends of
// text into CR LF.
class HandleFile : public WritableFile {
 public:
  explicit HandleFile(HANDLE handle) : handle_(handle) {}
  ~HandleFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  void write(std::string_view text) override {
    buffer_.append(text);
    if (buffer_.size() >= kBufferSize) flush_buffer();
  }
  bool close() override {
    flush_buffer();
    // The table is complete only once it is on the disk, not in a cache.
    bool ok = !failed_;
    if (ok && !FlushFileBuffers(handle_)) ok = fail();
    if (!CloseHandle(handle_) && ok) ok = fail();
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }
  std::string failure() const override { return failure_; }

 private:
  static constexpr size_t kBufferSize = 1 << 16;

  void flush_buffer() {
    size_t done = 0;
    while (!failed_ && done < buffer_.size()) {
      DWORD written = 0;
      DWORD chunk = static_cast<DWORD>(std::min<size_t>(buffer_.size() - done, 1 << 20));
      if (!WriteFile(handle_, buffer_.data() + done, chunk, &written, nullptr) || written == 0)
        fail();
      done += written;
    }
    buffer_.clear();
  }

  // Keeps the system's first reason: later ones follow from it.
  bool fail() {
    DWORD code = GetLastError();
    if (!failed_ && code != 0) {
      wchar_t* text = nullptr;
      DWORD length = FormatMessageW(
          FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
              FORMAT_MESSAGE_IGNORE_INSERTS,
          nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
      if (length > 0) {
        std::wstring wide(text, length);
        while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' ||
                                 wide.back() == L'.' || wide.back() == L' '))
          wide.pop_back();
        failure_ = narrow(wide);
      }
      LocalFree(text);
    }
    failed_ = true;
    return false;
  }

  HANDLE handle_;
  std::string buffer_;
  bool failed_ = false;
  std::string failure_;
};

size_t name_start(const std::string& path) {
  size_t separator = path.find_last_of("/\\:");
  return separator == std::string::npos ? 0 : separator + 1;
}

// CON, NUL, COM1 and the like name a device in every folder and with any
// extension ("nul.csv" too).
bool is_device_name(const std::string& path) {
  std::string name = path.substr(name_start(path));
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" ||
      name == "CONOUT$")
    return true;
  return name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) &&
         name[3] >= '1' && name[3] <= '9';
}

HANDLE open_for_reading(const std::string& path) {
  return CreateFileW(widen(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string temp_suffix(unsigned attempt) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned long long seed = GetTickCount64() * 2654435761ull + GetCurrentProcessId() * 40503ull +
                            attempt * 7919ull;
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix.push_back(kLetters[seed % 36]);
    seed /= 36;
  }
  return suffix;
}

}  // namespace

// Besides what exists and is no regular file (a folder, a pipe), the names
// of devices, which exist in every folder, and the device namespace.
bool RealFileSystem::is_special(const std::string& path) {
  if (is_device_name(path) || path.rfind("\\\\.\\", 0) == 0 || path.rfind("//./", 0) == 0)
    return true;
  std::wstring wide = widen(path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
  HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool disk_file = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  return !disk_file;
}

bool RealFileSystem::read_file(const std::string& path, std::string* contents) {
  contents->clear();
  HANDLE handle = open_for_reading(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileSizeEx(handle, &size))
    contents->reserve(static_cast<size_t>(size.QuadPart));
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
      // A pipe whose writer has gone is at its end, not broken.
      ok = GetLastError() == ERROR_BROKEN_PIPE;
      break;
    }
    if (got == 0) break;
    contents->append(buffer, got);
  }
  CloseHandle(handle);
  return ok;
}


bool RealFileSystem::may_write(const std::string& path) {
  DWORD attributes = GetFileAttributesW(widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Nothing there, not even the folder: nothing to protect; whether the
    // file can be made is the creation's to say.
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  return (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

bool RealFileSystem::can_read(const std::string& path) {
  HANDLE handle = open_for_reading(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

void RealFileSystem::remove_file(const std::string& path) {
  if (!path.empty()) DeleteFileW(widen(path).c_str());
}

std::unique_ptr<WritableFile> RealFileSystem::create_temp_beside(const std::string& target,
                                                                 std::string* temp_path) {
  if (target.empty() || name_start(target) == target.size() || is_special(target)) return nullptr;
  std::string folder = target.substr(0, name_start(target));
  std::string name = target.substr(name_start(target));
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "." + name + ".tmp-" + temp_suffix(attempt);
    // FILE_SHARE_DELETE lets an interruption remove it while it is open;
    // FILE_SHARE_WRITE lets a library that writes by path (the workbook's)
    // fill it, as on Linux.
    HANDLE handle = CreateFileW(widen(path).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      *temp_path = path;
      return std::make_unique<HandleFile>(handle);
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return nullptr;
  }
  return nullptr;
}

bool RealFileSystem::rename_file(const std::string& from, const std::string& to) {
  return MoveFileExW(widen(from).c_str(), widen(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// A temporary file younger than this may be one whose writer has closed it
// and not yet renamed it.
constexpr ULONGLONG kSettleSeconds = 2;

void RealFileSystem::remove_abandoned_temps(
    const std::string& folder, const std::function<bool(const std::string&)>& is_target) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(widen(folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now_time;
  GetSystemTimeAsFileTime(&now_time);
  auto ticks = [](FILETIME time) {
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  std::vector<std::string> names;
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
      continue;
    std::string name = narrow(found.cFileName);
    std::optional<std::string> target = temp_target(name);
    bool settled = ticks(now_time) - ticks(found.ftLastWriteTime) >= kSettleSeconds * 10000000ull;
    if (target && settled && is_target(*target)) names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::string& name : names) {
    // Opened without sharing, which fails while the writer holds its handle;
    // removed as this handle closes.
    HANDLE handle = CreateFileW(widen(folder + name).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
}

std::string_view RealFileSystem::text_line_end() const { return "\r\n"; }

}  // namespace common

namespace common {

namespace {

class Win32ReadableFile : public ReadableFile {
 public:
  explicit Win32ReadableFile(HANDLE handle) : handle_(handle) {}
  ~Win32ReadableFile() override { CloseHandle(handle_); }
  bool read(std::string* piece) override {
    char buffer[1 << 16];
    DWORD got = 0;
    if (!ReadFile(handle_, buffer, sizeof buffer, &got, nullptr)) {
      // A pipe whose writer has gone is at its end, not broken.
      failed_ = GetLastError() != ERROR_BROKEN_PIPE;
      return false;
    }
    if (got == 0) return false;
    piece->append(buffer, got);
    return true;
  }
  bool failed() const override { return failed_; }

 private:
  HANDLE handle_;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<ReadableFile> RealFileSystem::open_file(const std::string& path) {
  HANDLE handle = open_for_reading(path);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<Win32ReadableFile>(handle);
}

}  // namespace common
