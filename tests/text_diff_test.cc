/*
 * Checks describe_difference on equal texts, on four kinds of difference whose whole expected
 * message is compared, and on a line of a megabyte that must be cut short. Each table case spells
 * out the first differing line, its context and both sides.
 */
#include "text_diff.h"

#include <gtest/gtest.h>

namespace {

TEST(DescribeDifference, EqualTextsGiveNothing) {
  EXPECT_EQ(describe_difference("", ""), "");
  EXPECT_EQ(describe_difference("Done.\a\n", "Done.\a\n"), "");
}

TEST(DescribeDifference, NamesTheFirstDifferingLineWithContext) {
  struct Case {
    const char* label;
    std::string expected;
    std::string actual;
    std::string message;
  } cases[] = {
      {"changed line", "a\nb\nc\nd\n", "a\nb\nc\nX\n",
       "first difference at line 4 (expected 8 bytes, got 8 bytes):\n"
       "  b\n  c\n- d\n+ X\n"},
      {"bell and missing line end", "Done.\a\n", "Done.",
       "first difference at line 1 (expected 7 bytes, got 5 bytes):\n"
       "- Done.\\a\n+ Done.  (no line end)\n"},
      {"text cut short", "a\nb\n", "a\n",
       "first difference at line 2 (expected 4 bytes, got 2 bytes):\n"
       "  a\n- b\n+ (end of text)\n"},
      {"text grown", "", "x\r\n",
       "first difference at line 1 (expected 0 bytes, got 3 bytes):\n"
       "- (end of text)\n+ x\\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(describe_difference(c.expected, c.actual), c.message) << c.label;
  }
}

TEST(DescribeDifference, ShortensLongLines) {
  std::string message = describe_difference(std::string(1 << 20, 'x'), "y");
  EXPECT_LT(message.size(), 400u) << message;
  // The line of 1 << 20 'x' has no newline, so both the cut note with its size and the missing
  // line end note must appear.
  EXPECT_NE(message.find("... (1048576 bytes)  (no line end)"), std::string::npos) << message;
}

}  // namespace
