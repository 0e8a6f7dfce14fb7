/*
 * Checks that local clock times become the right UT moment, including hours that roll over into
 * the next or the previous day.
 */
#include "chart_moment.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartMoment, LocalClockToUniversalTime) {
  struct Case {
    const char* what;
    NatalChart chart;
    double expected_jd;
  } cases[] = {
      // 18:23 PDT is 1:23 UT on the next day.
      {"18:23 DT zone 8 on 12 Jul 1977", {{1977, 7, 12}, 18 + 23 / 60.0, 1, 8, 0, 0},
       julian_day_ut(1977, 7, 13, 1 + 23 / 60.0)},
      {"noon at Greenwich on 1 Jan 2000", {{2000, 1, 1}, 12, 0, 0, 0, 0}, 2451545.0},
      {"1:00 zone -10 on 1 Mar 2020", {{2020, 3, 1}, 1, 0, -10, 0, 0},
       julian_day_ut(2020, 2, 29, 15)},
  };
  // Each expected value is built with julian_day_ut on the shifted day: 18:23 + 8 - 1 is 25:23 on
  // 12 July, which must equal 1:23 on 13 July; 1:00 - 10 is 15:00 on 29 February 2020.
  for (const Case& c : cases) EXPECT_NEAR(birth_jd_ut(c.chart), c.expected_jd, 1e-9) << c.what;
}

TEST(ChartMoment, TransitsAtMidnightOfTheChartZone) {
  NatalChart chart{{1977, 7, 12}, 18, 1, 8, 0, 0};
  EXPECT_NEAR(transit_jd_ut(chart, {2027, 1, 1}), julian_day_ut(2027, 1, 1, 8), 1e-9)
      << "zone 8, DST ignored";
  chart.zone = -5.5;
  EXPECT_NEAR(transit_jd_ut(chart, {2027, 1, 1}), julian_day_ut(2026, 12, 31, 18.5), 1e-9)
      << "zone -5.5";
}

}  // namespace
