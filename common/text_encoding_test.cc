#include "text_encoding.h"

#include <string>

#include <gtest/gtest.h>

namespace common {
namespace {

std::string utf16(const std::u16string& text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? high : low;
    bytes += big_endian ? low : high;
  }
  return bytes;
}

TEST(TextEncodingTest, EachFormBecomesTheSameUtf8) {
  const std::string kUtf8 = "input_data= J\xC3\xB6rg/chart.dat\r\n# \xE2\x82\xAC \xF0\x9F\x9C\x82\r\n";
  const std::u16string kText = u"input_data= J\u00F6rg/chart.dat\r\n# \u20AC \U0001F702\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string utf8;
  } cases[] = {
      {"UTF-8", kUtf8, TextEncoding::kUtf8, kUtf8},
      // The mark stays: the line reader passes over it, as it always has.
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + kUtf8, TextEncoding::kUtf8, "\xEF\xBB\xBF" + kUtf8},
      {"UTF-16 LE", utf16(kText, false), TextEncoding::kUtf16LittleEndian, kUtf8},
      {"UTF-16 BE", utf16(kText, true), TextEncoding::kUtf16BigEndian, kUtf8},
      {"Windows-1252", "a\nJ\xF6rg \x80\x81\x9F\n", TextEncoding::kWindows1252,
       "a\nJ\xC3\xB6rg \xE2\x82\xAC\xC2\x81\xC5\xB8\n"},
      {"empty", "", TextEncoding::kUtf8, ""},
  };
  for (const Case& c : cases) {
    DecodedText decoded = decode_text_file(c.bytes);
    EXPECT_EQ(decoded.utf8, c.utf8) << c.name;
    EXPECT_EQ(decoded.encoding, c.encoding) << c.name;
  }
}

// The warning names the first line that is not UTF-8; near misses of UTF-8
// (overlong forms, surrogates, a sequence cut short) are not UTF-8 either.
TEST(TextEncodingTest, FirstLineThatIsNotUtf8) {
  struct Case {
    const char* bytes;
    size_t line;
  } cases[] = {
      {"one\ntwo\nJ\xF6rg\n", 3},       {"\xE4\n", 1},
      {"ok \xC3\xA4\n\xC0\xAF\n", 2},   {"a\nb\n\xED\xA0\x80\n", 3},
      {"a\n\xE2\x82", 2},               {"\xF5\x80\x80\x80", 1},
  };
  for (const Case& c : cases) {
    DecodedText decoded = decode_text_file(c.bytes);
    EXPECT_EQ(decoded.encoding, TextEncoding::kWindows1252) << c.bytes;
    EXPECT_EQ(decoded.first_foreign_line, c.line) << c.bytes;
  }
}

TEST(TextEncodingTest, BrokenUtf16GivesReplacementCharacters) {
  // A lone high surrogate, then half a unit.
  std::string bytes = std::string("\xFF\xFE" "A\0\x00\xD8" "B\0", 8) + "C";
  EXPECT_EQ(decode_text_file(bytes).utf8, "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
}

}  // namespace
}  // namespace common
