/*
 * Tests of the walk calendar. They cover single steps of get_next_day across both leap rules and
 * on dates that never happened, and walks built from advance_by_interval and end_reached. Each
 * walk's length is checked against count_sampled_days, so the stepping code and the counting code
 * test each other. Year skipping must land where day-by-day stepping lands, and the ErrorExit
 * messages are checked for walks that cannot end.
 */
#include "calendar.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "error_exit.h"

namespace vantelorix {

namespace {

// Arguments go in the order format_date prints them, so d(29, 2, 2000) prints as 29.2.2000.
Date d(uint32_t day, uint32_t month, uint32_t year) { return Date{day, month, year}; }

TEST(CalendarTest, NextDay) {
  // When `result` is 1, `to` equals `from`: the step must fail and leave the date untouched.
  struct Case {
    Date from;
    Date to;
    int result;
  } cases[] = {
      {d(27, 2, 2001), d(28, 2, 2001), 0},
      {d(28, 2, 2000), d(29, 2, 2000), 0},
      {d(28, 2, 2001), d(1, 3, 2001), 0},
      {d(28, 2, 1900), d(1, 3, 1900), 0},  // Gregorian century rule
      {d(28, 2, 2100), d(1, 3, 2100), 0},
      {d(28, 2, 1700), d(1, 3, 1700), 0},
      {d(28, 2, 1600), d(29, 2, 1600), 0},
      {d(28, 2, 2400), d(29, 2, 2400), 0},
      {d(28, 2, 1500), d(29, 2, 1500), 0},  // Julian rule before 1583
      {d(28, 2, 1100), d(29, 2, 1100), 0},
      {d(28, 2, 1501), d(1, 3, 1501), 0},
      {d(4, 10, 1582), d(5, 10, 1582), 0},  // Astrolog counts October 1582 whole
      {d(14, 10, 1582), d(15, 10, 1582), 0},
      {d(29, 2, 2100), d(1, 3, 2100), 0},  // a start date that never happened moves on
      {d(29, 2, 2000), d(1, 3, 2000), 0},
      {d(30, 1, 2000), d(31, 1, 2000), 0},
      {d(31, 1, 2000), d(1, 2, 2000), 0},
      {d(30, 4, 2000), d(1, 5, 2000), 0},
      {d(31, 12, 1999), d(1, 1, 2000), 0},
      {d(29, 13, 2000), d(30, 13, 2000), 0},  // months outside 1 to 12 count to 30
      {d(0, 5, 2000), d(1, 5, 2000), 0},
      {d(30, 13, 2000), d(30, 13, 2000), 1},
      {d(31, 4, 2000), d(31, 4, 2000), 1},
      {d(30, 2, 2000), d(30, 2, 2000), 1},
      {d(32, 1, 2000), d(32, 1, 2000), 1},
      {d(31, 12, 4294967295u), d(31, 12, 4294967295u), 1},
  };
  for (const Case& c : cases) {
    Date date = c.from;
    EXPECT_EQ(get_next_day(&date), c.result) << format_date(c.from);
    EXPECT_EQ(format_date(date), format_date(c.to)) << format_date(c.from);
  }
}

// The cap of 100 dates keeps a stuck walk from looping forever. The result of advance_by_interval
// is ignored, so a date that cannot move repeats until the cap is reached.
std::vector<std::string> walk(Date start, Date end, uint32_t interval) {
  std::vector<std::string> days;
  Date date = start;
  while (!end_reached(date, end) && days.size() < 100) {
    days.push_back(format_date(date));
    advance_by_interval(&date, end, interval);
  }
  return days;
}

// Take "part by part": from 5.3.2000 the end test against 10.2.2000 first holds on 10.3.2000, five
// single days on. That is before the 30-day interval is used up, so only the start date is
// sampled.
TEST(CalendarTest, WalkAndCount) {
  using Days = std::vector<std::string>;
  struct Case {
    const char* name;
    Date start, end;
    uint32_t interval;
    Days days;
  } cases[] = {
      {"empty", d(1, 1, 2000), d(1, 1, 2000), 1, {}},
      {"month end", d(30, 1, 2000), d(2, 2, 2000), 1, {"30.1.2000", "31.1.2000", "1.2.2000"}},
      {"weekly", d(1, 1, 2000), d(10, 1, 2000), 7, {"1.1.2000", "8.1.2000"}},
      {"interval past the end", d(1, 1, 2000), d(10, 1, 2000), 4294967295u, {"1.1.2000"}},
      {"part by part", d(5, 3, 2000), d(10, 2, 2000), 30, {"5.3.2000"}},
      {"month 13", d(12, 13, 2000), d(15, 12, 2000), 1, {"12.13.2000", "13.13.2000", "14.13.2000"}},
      {"across 1900", d(27, 2, 1900), d(2, 3, 1900), 1, {"27.2.1900", "28.2.1900", "1.3.1900"}},
      {"across 2100", d(28, 2, 2100), d(2, 3, 2100), 1, {"28.2.2100", "1.3.2100"}},
      {"across 2000", d(28, 2, 2000), d(2, 3, 2000), 1, {"28.2.2000", "29.2.2000", "1.3.2000"}},
      {"across 1500", d(28, 2, 1500), d(2, 3, 1500), 1, {"28.2.1500", "29.2.1500", "1.3.1500"}},
      {"two days across 2100", d(27, 2, 2100), d(5, 3, 2100), 2, {"27.2.2100", "1.3.2100", "3.3.2100"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walk(c.start, c.end, c.interval), c.days) << c.name;
    EXPECT_EQ(count_sampled_days(CalendarWalk{c.start, c.end, c.interval}), c.days.size())
        << c.name;
  }
}

// Take 1.4.2000 with end 31.4.2000. April never reaches day 31, so the test first holds on
// 31.5.2000, when day, month and year are each at least the end's.
TEST(CalendarTest, WalkStopsOnTheFirstDayThatMeetsTheEndTest) {
  struct Case {
    Date start, end, stop;
  } cases[] = {
      {d(1, 4, 2000), d(31, 4, 2000), d(31, 5, 2000)},   // no real end date
      {d(5, 3, 2000), d(10, 2, 2000), d(10, 3, 2000)},
      {d(10, 3, 2001), d(15, 6, 2000), d(15, 6, 2001)},
  };
  for (const Case& c : cases) {
    Date date = c.start;
    while (!end_reached(date, c.end)) advance_by_interval(&date, c.end, 1);
    EXPECT_EQ(format_date(date), format_date(c.stop)) << format_date(c.start);
  }
}

TEST(CalendarTest, LongRangesCountFast) {
  // Whole years are skipped, not walked day by day; the counts are those of
  // the real calendar.
  EXPECT_EQ(count_sampled_days(CalendarWalk{d(1, 1, 1), d(1, 1, 4000001), 4294967295u}), 1u);
  EXPECT_EQ(count_sampled_days(CalendarWalk{d(1, 1, 2000), d(1, 1, 2400), 1}), 146097u);
  // No years are skipped from a 29 February, so the walk first steps single days. The distance is
  // 1 + 36524 = 36525 days, exactly 25 intervals of 1461.
  EXPECT_EQ(count_sampled_days(CalendarWalk{d(29, 2, 2000), d(1, 3, 2100), 1461}), 25u);
  EXPECT_EQ(count_sampled_days(CalendarWalk{d(1, 1, 1000), d(1, 1, 3000), 1}), 730490u);
  // This walk includes 29.2.1584, so it is 365 + 365 + 366 = 1096 days across the change of leap
  // rule.
  EXPECT_EQ(count_sampled_days(CalendarWalk{d(2, 3, 1581), d(2, 3, 1584), 1}), 1096u);
  Date date = d(1, 1, 1);
  advance_by_interval(&date, d(1, 1, 4000001), 4294967295u);
  EXPECT_EQ(format_date(date), "1.1.4000001");
}

// Skipping years must land where walking day by day lands.
TEST(CalendarTest, SkippingYearsEqualsWalkingDays) {
  // Each range crosses a year where the leap rules differ, such as 1500, 1582, 1700, 1900, 2100
  // and 2400.
  struct Case {
    Date start, end;
  } cases[] = {
      {d(1, 3, 1496), d(1, 1, 1510)}, {d(15, 6, 1578), d(1, 1, 1590)}, {d(1, 1, 1695), d(1, 1, 1706)},
      {d(28, 2, 1896), d(1, 1, 1906)}, {d(1, 3, 2096), d(1, 1, 2105)}, {d(31, 12, 2399), d(1, 1, 2403)},
  };
  for (const Case& c : cases) {
    Date by_day = c.start;
    uint32_t days = 0;
    while (!end_reached(by_day, c.end)) {
      // Every start date is real, so no single step may fail.
      ASSERT_TRUE(advance_by_interval(&by_day, c.end, 1));
      ++days;
    }
    EXPECT_EQ(count_sampled_days(CalendarWalk{c.start, c.end, 1}), days) << format_date(c.start);
    // Intervals of 365 days and more let whole_years skip; 7 mostly steps single days.
    for (uint32_t interval : {7u, 365u, 366u, 1461u}) {
      Date stepped = c.start;
      uint32_t walked = 0;
      while (!end_reached(stepped, c.end)) {
        advance_by_interval(&stepped, c.end, interval);
        ++walked;
      }
      EXPECT_EQ(format_date(stepped), format_date(by_day)) << format_date(c.start) << " by " << interval;
      EXPECT_EQ(count_sampled_days(CalendarWalk{c.start, c.end, interval}), walked)
          << format_date(c.start) << " by " << interval;
    }
  }
}

// "start 0.0.0" steps up to day 30 of month 0 and then fails because the month is outside 1 to 12.
// "too many days" covers about 1.46e12 days, more than a uint32_t holds. For "last year" the end
// test already holds at the start, so the count is 0 with no step; its null message marks that
// case.
TEST(CalendarTest, WalksThatCannotEnd) {
  struct Case {
    const char* name;
    Date start, end;
    const char* message;
  } cases[] = {
      {"day above 31", d(1, 1, 2000), d(32, 1, 2000), "The end date 32.1.2000 can never be reached"},
      {"month above 12", d(1, 1, 2000), d(1, 13, 2000), "The end date 1.13.2000 can never be reached"},
      {"no next day", d(31, 4, 2000), d(1, 5, 2000), "The date walk stops at 31.4.2000"},
      {"start 0.0.0", d(0, 0, 0), d(1, 1, 2000), "The date walk stops at 30.0.0"},
      {"month 13 runs out", d(1, 13, 2000), d(1, 1, 2001), "The date walk stops at 30.13.2000"},
      {"last year", d(1, 12, 4294967295u), d(1, 1, 0), nullptr},
      {"too many days", d(1, 1, 1), d(1, 1, 4000000000u), "more sampled days than I can count"},
  };
  for (const Case& c : cases) {
    CalendarWalk w{c.start, c.end, 1};
    if (c.message == nullptr) {
      EXPECT_EQ(count_sampled_days(w), 0u) << c.name;
      continue;
    }
    try {
      count_sampled_days(w);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const ErrorExit& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace

}  // namespace vantelorix
