// The file system seam: the few file operations the programs need, so that
// they can be tested with faults (a table that cannot be closed, say) that a
// real disk will not produce on demand.
#ifndef VANTELORIX_COMMON_FILE_SYSTEM_H_
#define VANTELORIX_COMMON_FILE_SYSTEM_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace common {

/// What separates the folders of a path: on Windows a backslash as well.
#ifdef _WIN32
inline constexpr char kFolderSeparators[] = "/\\";
#else
inline constexpr char kFolderSeparators[] = "/";
#endif

/// A file being written. close() reports whether everything written reached
/// the file.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual void write(std::string_view text) = 0;
  virtual bool close() = 0;
  /// After a failed write or close: the system's reason ("No space left on
  /// device"), or empty when there is none to give.
  virtual std::string failure() const { return ""; }
};

/// A file being read a piece at a time, so that a large file need not be
/// held whole.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  /// Appends the next piece of the file to `*piece`. False at the end or on
  /// failure; failed() tells which.
  virtual bool read(std::string* piece) = 0;
  virtual bool failed() const = 0;
};

/// A text already held, handed out in one piece.
class HeldFile : public ReadableFile {
 public:
  explicit HeldFile(std::string text) : text_(std::move(text)) {}
  bool read(std::string* piece) override {
    if (done_) return false;
    done_ = true;
    piece->append(text_);
    return true;
  }
  bool failed() const override { return false; }

 private:
  std::string text_;
  bool done_ = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  /// Replaces `*contents` with the whole file. False when it cannot be
  /// opened or read; a folder cannot.
  virtual bool read_file(const std::string& path, std::string* contents) = 0;
  /// Opens a file to read it in pieces; null when it cannot be opened (as
  /// read_file). Without its own way, a file system reads it whole.
  virtual std::unique_ptr<ReadableFile> open_file(const std::string& path) {
    std::string text;
    if (!read_file(path, &text)) return nullptr;
    return std::make_unique<HeldFile>(std::move(text));
  }
  /// Gives the file to `each` piece by piece, in order, as open_file reads
  /// it, so that a large file is read in little memory; `each` returns
  /// false to stop. False when the file cannot be opened or read, or `each`
  /// stopped.
  bool read_pieces(const std::string& path,
                   const std::function<bool(std::string_view piece)>& each) {
    std::unique_ptr<ReadableFile> file = open_file(path);
    if (!file) return false;
    std::string piece;
    for (;;) {
      piece.clear();
      if (!file->read(&piece)) return !file->failed();
      if (!each(piece)) return false;
    }
  }
  /// True when `path` names a file that can be opened for reading.
  virtual bool can_read(const std::string& path) = 0;
  /// True when `path` exists and is no regular file: a folder, a FIFO, a
  /// device such as /dev/null.
  virtual bool is_special(const std::string& path) = 0;
  /// False when `path` exists and this user may not write it (a file made
  /// read-only, another user's): an output there is refused, not replaced
  /// by renaming over it.
  virtual bool may_write(const std::string&) { return true; }
  /// Removes a file; a missing file is no error.
  virtual void remove_file(const std::string& path) = 0;
  /// Creates a new, empty temporary file in the folder of `target`, for
  /// writing something that will replace `target` once complete. Returns
  /// null when that is impossible.
  virtual std::unique_ptr<WritableFile> create_temp_beside(const std::string& target,
                                                           std::string* temp_path) = 0;
  /// Moves `from` to `to`, replacing `to`. False on failure.
  virtual bool rename_file(const std::string& from, const std::string& to) = 0;
  /// Removes the temporary files that create_temp_beside made in `folder`
  /// ("out/", "" for the current folder) for targets whose file name
  /// `is_target` accepts, and that no writer holds any more: what a run
  /// that was killed, or whose machine went off, left behind. One still
  /// being written, by this machine or another sharing the folder, stays.
  virtual void remove_abandoned_temps(const std::string& folder,
                                      const std::function<bool(const std::string&)>& is_target) {
    (void)folder;
    (void)is_target;
  }
  /// How a line ends in the text files of this platform: LF, or CR LF on
  /// Windows, where users open the tables in programs that expect it.
  virtual std::string_view text_line_end() const { return "\n"; }
};

/// The machine's own file system.
class RealFileSystem : public FileSystem {
 public:
  bool read_file(const std::string& path, std::string* contents) override;
  std::unique_ptr<ReadableFile> open_file(const std::string& path) override;
  bool can_read(const std::string& path) override;
  bool is_special(const std::string& path) override;
  bool may_write(const std::string& path) override;
  void remove_file(const std::string& path) override;
  std::unique_ptr<WritableFile> create_temp_beside(const std::string& target,
                                                   std::string* temp_path) override;
  bool rename_file(const std::string& from, const std::string& to) override;
  void remove_abandoned_temps(const std::string& folder,
                              const std::function<bool(const std::string&)>& is_target) override;
  std::string_view text_line_end() const override;
};

}  // namespace common

#endif  // VANTELORIX_COMMON_FILE_SYSTEM_H_
