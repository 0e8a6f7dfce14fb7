/*
 * Checks, against a fake file system, that the gzip choice follows the name and that compressed
 * output inflates back to the exact text. It also checks that a failed close keeps the earlier
 * file.
 */
#include "long_table_file.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include "fakes.h"

namespace vantelorix {
namespace {

std::string gunzip(const std::string& packed) {
  z_stream z{};
  // 16 + 15 makes inflate expect the gzip wrapper the writer adds.
  EXPECT_EQ(inflateInit2(&z, 16 + 15), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  std::string text;
  char buffer[4096];
  int result = Z_OK;
  // The loop goes on while inflate returns Z_OK; it ends on Z_STREAM_END or an error, and only the
  // first passes.
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    text.append(buffer, sizeof buffer - z.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END);
  inflateEnd(&z);
  return text;
}

TEST(LongTableFileTest, GzipByTheNameAndPlainOtherwise) {
  EXPECT_TRUE(is_gzip_name("long.csv.gz"));
  EXPECT_TRUE(is_gzip_name("LONG.CSV.GZ"));
  EXPECT_FALSE(is_gzip_name("long.csv"));
  EXPECT_FALSE(is_gzip_name("gz"));
  // More than a piece of a megabyte, so that the compressor is fed twice.
  std::string text = "chart;date;transit;power\n";
  // Builds at least 3,145,728 bytes, about three pieces; with only 977 chart names repeating, the
  // gzip output stays under a quarter of the text.
  for (int i = 0; text.size() < (3u << 20); ++i)
    text += "c" + std::to_string(i % 977) + ";2027-01-01;tSun Con nMoo;" + std::to_string(i) + ".50\n";
  for (const char* name : {"long.csv.gz", "long.csv"}) {
    FakeFileSystem fs;
    LongTableFile file(&fs, name);
    ASSERT_TRUE(file.open()) << name;
    // Each write is 100,000 bytes, so the eleventh passes 1,048,576 and triggers the first flush.
    for (size_t at = 0; at < text.size(); at += 100000) file.write(std::string_view(text).substr(at, 100000));
    ASSERT_TRUE(file.commit()) << name;
    ASSERT_EQ(fs.files.size(), 1u) << name;
    const std::string& written = fs.files[name];
    if (is_gzip_name(name)) {
      EXPECT_LT(written.size(), text.size() / 4);
      EXPECT_EQ(gunzip(written), text);
    } else {
      EXPECT_EQ(written, text);
    }
  }
}

TEST(LongTableFileTest, AFailedCloseLeavesTheEarlierFile) {
  FakeFileSystem fs;
  fs.files["long.csv.gz"] = "earlier";
  fs.fail_close = true;
  {
    // The inner scope destroys the file before the checks, so anything it leaves on destruction is
    // counted.
    LongTableFile file(&fs, "long.csv.gz");
    ASSERT_TRUE(file.open());
    file.write("chart;date;transit;power\n");
    EXPECT_FALSE(file.commit());
  }
  // Only the earlier file stays: no temporary file is left beside it.
  EXPECT_EQ(fs.files.size(), 1u);
  EXPECT_EQ(fs.files["long.csv.gz"], "earlier");
}

}  // namespace
}  // namespace vantelorix
