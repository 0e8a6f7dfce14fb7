// The long table's file: written through the guarded output (replaced only
// once complete, its temporary file removed on an interrupt), in pieces of
// about a megabyte, and compressed with gzip (zlib) when its name ends in
// ".gz", which pandas, R and DuckDB read as it is. Compression is zlib's
// fastest level: a long table is large, and its lines repeat so much that
// the fastest level already takes it to about a tenth.
#ifndef VANTELORIX_BATCH_LONG_TABLE_FILE_H_
#define VANTELORIX_BATCH_LONG_TABLE_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "guarded_output.h"

namespace vantelorix {

/// True for a name ending in ".gz" (any case).
bool is_gzip_name(const std::string& path);

class LongTableFile {
 public:
  LongTableFile(common::FileSystem* fs, const std::string& path);
  ~LongTableFile();
  LongTableFile(const LongTableFile&) = delete;
  LongTableFile& operator=(const LongTableFile&) = delete;

  bool open();
  /// Text with LF line ends.
  void write(std::string_view text);
  /// Writes what is left and replaces the earlier file; false on failure.
  bool commit();
  /// The system's reason after a failure, or empty.
  const std::string& failure() const { return file_.failure(); }

 private:
  void flush(bool last);

  common::GuardedOutput file_;
  std::string pending_;
  struct Gzip;
  std::unique_ptr<Gzip> gzip_;
};

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_LONG_TABLE_FILE_H_
