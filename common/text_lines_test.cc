#include "text_lines.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace common {
namespace {

// Each line as its text, with "|" for a line end.
std::string lines_of(std::string_view text) {
  std::string shown;
  TextLines lines(text);
  TextLine line;
  while (lines.next(&line)) {
    shown.append(line.text);
    if (line.ended) shown += "|";
    shown += " ";
  }
  return shown;
}

TEST(TextLinesTest, OneTreatmentOfLineEnds) {
  struct Case {
    const char* text;
    const char* lines;
  } cases[] = {
      {"", ""},
      {"a\nb\n", "a| b| "},
      {"a\r\nb\r\n", "a| b| "},
      {"a\nb", "a| b "},
      {"a\r\nb\r", "a| b\r "},
      {"a\rb\n", "a\rb| "},
      {"\n\r\n", "| | "},
      {"\xEF\xBB\xBF#a\r\nb", "#a| b "},
      {"\xEF\xBB\xBF", ""},
      {"a\n\xEF\xBB\xBF", "a| \xEF\xBB\xBF "},  // only at the start of the file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines_of(c.text), c.lines) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace common
