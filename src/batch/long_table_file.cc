/*
 * Buffers table text in pending_ and writes it to a guarded output, either as it is or through a
 * zlib deflate stream, chosen by the path's ".gz" ending. write() hands the buffer to flush() once
 * it reaches a piece. commit() flushes with the gzip trailer and then commits the output, so
 * open() comes first and commit() last.
 */
#include "long_table_file.h"

#include <zlib.h>

namespace vantelorix {

namespace {

// 1 << 20 is 1,048,576 bytes. It is both the buffer size that triggers a flush and the size of the
// compressor's output buffer.
constexpr size_t kPieceSize = 1 << 20;

bool ends_with_gz(const std::string& path) {
  if (path.size() < 3) return false;
  std::string end = path.substr(path.size() - 3);
  for (char& c : end) {
    // Only ASCII letters are lowered, so "LONG.CSV.GZ" yields ".gz"; a name such as "gz", shorter
    // than three characters, is refused above.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return end == ".gz";
}

}  // namespace

bool is_gzip_name(const std::string& path) { return ends_with_gz(path); }

struct LongTableFile::Gzip {
  z_stream stream{};
  bool ok = false;
  std::string out;
  Gzip() {
    // 16 + 15: a gzip header and trailer around a deflate stream.
    ok = deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    out.resize(kPieceSize);
  }
  ~Gzip() {
    if (ok) deflateEnd(&stream);
  }
};

LongTableFile::LongTableFile(common::FileSystem* fs, const std::string& path)
    : file_(fs, path,
            ends_with_gz(path) ? common::GuardedOutput::Content::kBinary
                               : common::GuardedOutput::Content::kText) {
  if (ends_with_gz(path)) gzip_ = std::make_unique<Gzip>();
}

LongTableFile::~LongTableFile() = default;

bool LongTableFile::open() {
  // A compressor that failed to start makes open() fail before the file is touched.
  if (gzip_ && !gzip_->ok) return false;
  return file_.open() == common::GuardedOutput::OpenResult::kOpen;
}

void LongTableFile::write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kPieceSize) flush(false);
}

void LongTableFile::flush(bool last) {
  if (!gzip_) {
    if (!pending_.empty()) file_.write(pending_);
    pending_.clear();
    return;
  }
  z_stream& z = gzip_->stream;
  z.next_in = reinterpret_cast<Bytef*>(pending_.data());
  z.avail_in = static_cast<uInt>(pending_.size());
  int result = Z_OK;
  // With Z_NO_FLUSH the loop repeats while the output buffer came back full, since a partly empty
  // buffer means all input was taken. With Z_FINISH it repeats until deflate stops returning Z_OK
  // after the trailer.
  do {
    z.next_out = reinterpret_cast<Bytef*>(gzip_->out.data());
    z.avail_out = static_cast<uInt>(gzip_->out.size());
    result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
    size_t made = gzip_->out.size() - z.avail_out;
    if (made > 0) file_.write(std::string_view(gzip_->out.data(), made));
  } while (last ? result == Z_OK : z.avail_out == 0);
  pending_.clear();
}

bool LongTableFile::commit() {
  flush(true);
  return file_.commit() == common::GuardedOutput::CommitResult::kDone;
}

}  // namespace vantelorix
