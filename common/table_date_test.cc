/*
 * Checks the parsing, formatting and serial day numbers of table dates, including the leap days
 * that parse but have no day number of their own.
 */
#include "table_date.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(TableDateTest, ParsesTableDates) {
  struct Case {
    const char* text;
    Date expected;
  } cases[] = {
      {"3.1.2000", {3, 1, 2000}},
      {"31.12.1999", {31, 12, 1999}},
      {"29.2.2000", {29, 2, 2000}},
      {"03.01.2000", {3, 1, 2000}},
      {"1.1.800", {1, 1, 800}},
      // Every fourth year is a leap year in the tool's calendar, so the
      // tables it writes hold these days.
      {"29.2.1900", {29, 2, 1900}},
      {"29.2.2100", {29, 2, 2100}},
  };
  for (const Case& c : cases) {
    std::optional<Date> date = parse_date(c.text);
    ASSERT_TRUE(date.has_value()) << c.text;
    EXPECT_EQ(*date, c.expected) << c.text;
  }
}

TEST(TableDateTest, RejectsWhatIsNotACalendarDay) {
  for (const char* text : {"", "3.1", "3/1/2000", "a.1.2000", "32.1.2000",
                           "31.4.2000", "29.2.2001", "1.13.2000", "0.1.2000",
                           "1.1.", "1.1.20000", "1.1.2000.", " 1.1.2000"}) {
    EXPECT_FALSE(parse_date(text).has_value()) << '"' << text << '"';
  }
}

TEST(TableDateTest, FormatsWithoutLeadingZeros) {
  EXPECT_EQ(format_date({3, 1, 2000}), "3.1.2000");
  EXPECT_EQ(format_date({31, 12, 2024}), "31.12.2024");
}

TEST(TableDateTest, DayNumbersAreConsecutiveAndRoundTrip) {
  EXPECT_EQ(day_number({1, 1, 1970}), 0);
  EXPECT_EQ(day_number({1, 3, 2000}) - day_number({28, 2, 2000}), 2)
      << "2000 is a leap year";
  EXPECT_EQ(day_number({1, 3, 1900}) - day_number({28, 2, 1900}), 1)
      << "1900 is not, as the date walk samples it";
  EXPECT_EQ(day_number({1, 3, 2100}) - day_number({28, 2, 2100}), 1) << "nor 2100";
  EXPECT_EQ(day_number({1, 3, 1500}) - day_number({28, 2, 1500}), 2) << "1500 is, a Julian year";
  EXPECT_EQ(day_number({29, 2, 2100}), day_number({1, 3, 2100}))
      << "an earlier version's 29.2.2100 counts as the day before 1 March";
  // 1582 is the last Julian year and is not divisible by four, so the change of rule adds no day.
  EXPECT_EQ(day_number({1, 1, 1583}) - day_number({1, 1, 1582}), 365);
  EXPECT_EQ(day_number({1, 1, 2001}) - day_number({1, 1, 2000}), 366);
  // Every seventh day from 1499 to 2100 crosses the change of rule and the century years 1700,
  // 1800, 1900 and 2100; each number must survive the trip to a date and back.
  for (long n = day_number({1, 1, 1499}); n < day_number({1, 1, 2101}); n += 7) {
    Date d = date_from_day_number(n);
    ASSERT_EQ(day_number(d), n) << format_date(d);
  }
  // Walks day by day from 1.1.0 through year 8, each step through the day number; every date
  // produced must be real and map back to itself, so no day is skipped or repeated.
  for (Date d = {1, 1, 0}; d.year < 9; d = date_from_day_number(day_number(d) + 1)) {
    ASSERT_TRUE(is_real_date(d)) << format_date(d);
    ASSERT_EQ(date_from_day_number(day_number(d)), d) << format_date(d);
  }
}

}  // namespace
}  // namespace common
