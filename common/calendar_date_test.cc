#include "calendar_date.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(CalendarDateTest, JulianBeforeTheReformGregorianAfter) {
  struct Case {
    int year, month, day;
    bool valid, gap;
  } cases[] = {
      {2000, 2, 29, true, false},   // Gregorian: divisible by 400
      {1900, 2, 29, false, false},  // Gregorian: a century
      {1500, 2, 29, true, false},   // Julian: every fourth year
      {1582, 10, 4, true, false},   // the last Julian day
      {1582, 10, 5, true, true},    // left out by the reform
      {1582, 10, 14, true, true},
      {1582, 10, 15, true, false},  // the first Gregorian day
      {2001, 4, 31, false, false},
      {2001, 13, 1, false, false},
      {2001, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_date(c.year, c.month, c.day), c.valid)
        << c.day << "." << c.month << "." << c.year;
    EXPECT_EQ(is_reform_gap(c.year, c.month, c.day), c.gap)
        << c.day << "." << c.month << "." << c.year;
  }
  EXPECT_TRUE(is_julian_date(1582, 10, 14));
  EXPECT_FALSE(is_julian_date(1582, 10, 15));
  EXPECT_TRUE(is_julian_date(-9999999, 1, 1));
  EXPECT_FALSE(is_julian_date(9999999, 1, 1));
}

TEST(CalendarDateTest, JulianDays) {
  struct Case {
    int year, month, day;
    double hours, expected;
  } cases[] = {
      {2000, 1, 1, 12, 2451545.0},
      {1582, 10, 4, 0, 2299159.5},   // Julian calendar
      {1582, 10, 15, 0, 2299160.5},  // the next day, Gregorian
      {1990, 6, 1, 5.5 - 5.5, 2448043.5},
      {2003, 7, 1, 0.5 - 12.75, 2452820.989583},  // hours before midnight
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(julian_day(c.year, c.month, c.day, c.hours), c.expected, 1e-6)
        << c.day << "." << c.month << "." << c.year;
  }
}

}  // namespace
}  // namespace common
