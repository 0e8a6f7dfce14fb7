/*
 * Checks chart_walk's three cases: an event span that always samples the event day, day counting
 * over leap days and the Julian calendar, and an own range or the template's.
 */
#include "chart_dates.h"

#include <gtest/gtest.h>

namespace vantelorix {
namespace {

ChartEntry event_on(int year, int month, int day) {
  ChartEntry chart;
  chart.event = ListDay{year, month, day};
  return chart;
}

TEST(ChartDatesTest, TheEventDayIsAlwaysSampledAndTheEndsAreWithinAround) {
  struct Case {
    uint32_t around;
    uint32_t interval;
    const char* first;  // first sampled day
    const char* end;    // the walk's end, the first day not sampled
    uint32_t days;
  };
  // Event 3.3.2027: around 3 every 2 steps back 2 days to 1.3, ends at 3 + 3 + 1 = 7.3 and samples
  // 1, 3 and 5 March; around 5 every 7 cannot step back a whole week, so only the event day is
  // sampled.
  const Case cases[] = {
      {30, 1, "1.2.2027", "3.4.2027", 61},
      {3, 2, "1.3.2027", "7.3.2027", 3},
      {5, 7, "3.3.2027", "9.3.2027", 1},
      {7, 7, "24.2.2027", "11.3.2027", 3},
      {0, 1, "3.3.2027", "4.3.2027", 1},
  };
  for (const Case& c : cases) {
    // The template's own range never shows here, since the event overrides it; only its interval
    // is used.
    CalendarWalk walk = chart_walk(event_on(2027, 3, 3), CalendarWalk{{1, 1, 2000}, {1, 1, 2001}, c.interval},
                                   c.around);
    EXPECT_EQ(format_date(walk.start), c.first) << c.around << " every " << c.interval;
    EXPECT_EQ(format_date(walk.end), c.end) << c.around << " every " << c.interval;
    EXPECT_EQ(count_sampled_days(walk), c.days) << c.around << " every " << c.interval;
    // The event is a whole number of intervals from the first day.
    long from_start = common::day_number(Date{3, 3, 2027}) - common::day_number(walk.start);
    EXPECT_EQ(from_start % c.interval, 0) << c.around << " every " << c.interval;
  }
}

TEST(ChartDatesTest, CountsOverLeapDaysAndTheJulianCalendar) {
  // Two days before 1 March 2000 is 28 February because 2000 has a 29 February; in 1500, a leap
  // year in the Julian calendar, one day back is 29 February.
  CalendarWalk walk = chart_walk(event_on(2000, 3, 1), CalendarWalk{{}, {}, 1}, 2);
  EXPECT_EQ(format_date(walk.start), "28.2.2000");
  EXPECT_EQ(format_date(walk.end), "4.3.2000");
  walk = chart_walk(event_on(1500, 3, 1), CalendarWalk{{}, {}, 1}, 1);
  EXPECT_EQ(format_date(walk.start), "29.2.1500");
}

TEST(ChartDatesTest, OwnRangeOrTheTemplates) {
  CalendarWalk template_walk{{1, 1, 2027}, {1, 1, 2028}, 3};
  ChartEntry plain;
  CalendarWalk walk = chart_walk(plain, template_walk, 10);
  EXPECT_EQ(format_date(walk.start), "1.1.2027");
  EXPECT_EQ(format_date(walk.end), "1.1.2028");
  ChartEntry ranged;
  ranged.range_start = ListDay{2030, 5, 6};
  ranged.range_end = ListDay{2030, 6, 1};
  walk = chart_walk(ranged, template_walk, 10);
  EXPECT_EQ(format_date(walk.start), "6.5.2030");
  EXPECT_EQ(format_date(walk.end), "1.6.2030");
  // A chart with its own range still steps by the template's interval.
  EXPECT_EQ(walk.interval, 3u);
}

}  // namespace
}  // namespace vantelorix
