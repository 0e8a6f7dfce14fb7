/*
 * Checks that dates parse, including leading zeros and short years, and that text which is not a
 * calendar day is rejected. It also checks formatting without zeros and that day numbers run on
 * without gaps and convert back.
 */
#include "date.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(DateTest, ParsesTableDates) {
  struct Case {
    const char* text;
    Date expected;
  } cases[] = {
      {"3.1.2000", {3, 1, 2000}},
      {"31.12.1999", {31, 12, 1999}},
      {"29.2.2000", {29, 2, 2000}},
      {"03.01.2000", {3, 1, 2000}},
      {"1.1.800", {1, 1, 800}},
  };
  for (const Case& c : cases) {
    std::optional<Date> date = ParseDate(c.text);
    ASSERT_TRUE(date.has_value()) << c.text;
    EXPECT_EQ(*date, c.expected) << c.text;
  }
}

TEST(DateTest, RejectsWhatIsNotACalendarDay) {
  // Each entry fails for its own reason: a missing part, a wrong separator, a letter, an
  // impossible day, five year digits, a trailing dot or a leading blank.
  for (const char* text : {"", "3.1", "3/1/2000", "a.1.2000", "32.1.2000",
                           "31.4.2000", "29.2.1900", "1.13.2000", "0.1.2000",
                           "1.1.", "1.1.20000", "1.1.2000.", " 1.1.2000"}) {
    EXPECT_FALSE(ParseDate(text).has_value()) << '"' << text << '"';
  }
}

TEST(DateTest, FormatsWithoutLeadingZeros) {
  EXPECT_EQ(FormatDate({3, 1, 2000}), "3.1.2000");
  EXPECT_EQ(FormatDate({31, 12, 2024}), "31.12.2024");
}

TEST(DateTest, DayNumbersAreConsecutiveAndRoundTrip) {
  EXPECT_EQ(DayNumber({1, 1, 1970}), 0);
  EXPECT_EQ(DayNumber({1, 3, 2000}) - DayNumber({28, 2, 2000}), 2)
      << "2000 is a leap year";
  EXPECT_EQ(DayNumber({1, 3, 1900}) - DayNumber({28, 2, 1900}), 1)
      << "1900 is not";
  // Steps of seven days over 1899 to 2100 cross both the 1900 and the 2000 century rules.
  for (long n = DayNumber({1, 1, 1899}); n < DayNumber({1, 1, 2101}); n += 7) {
    Date d = DateFromDayNumber(n);
    ASSERT_EQ(DayNumber(d), n) << FormatDate(d);
  }
}

}  // namespace
}  // namespace report
