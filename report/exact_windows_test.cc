/*
 * Tests window building from a hand-made event list on a three-day table. The checks cover
 * columns, cut marks, passes, sampled days and peaks, how row moments follow the clock offset, and
 * the rule that entering at a row's moment counts that row while leaving at it does not.
 */
#include "exact_windows.h"

#include <gtest/gtest.h>

#include "moment.h"

namespace report {
namespace {

using transit_engine::EventKind;
using transit_engine::TransitEvent;

// Seconds after 0:00 UT of 1.1.2027.
std::int64_t at(int day, int hour, int minute = 0) {
  // Day and month are fixed at January 2027, so `day` may only run through that month.
  return day_start_seconds(2027, 1, day) + hour * 3600 + minute * 60;
}

// Column 0 has powers 5, 7, 0; column 1 is zero on every day.
Table three_days() {
  ParseError error;
  std::optional<Table> table = parse_table(
      "Date;\"tSun Con nMoo\";\"tMer Squ nSun\";\n"
      "1.1.2027;5,00;0,00;\n2.1.2027;7,00;0,00;\n3.1.2027;0,00;0,00;\n",
      &error);
  EXPECT_TRUE(table) << error.message;
  return *table;
}

// With offset 1, the row moments are 1.1. 0:00 minus 1 h, 1.1. 23:00 and 2.1. 23:00. The Sun
// window runs from the first of these to 2.1. 12:00, so it holds rows 0 and 1 and peaks at row 1
// with power 7. Mercury's 12:00 to 15:00 holds no row. The late window begins after the last row's
// moment, so first_row equals the row count and sampled_days is 0.
TEST(ExactWindowsTest, WindowsFromEventsWithTheirRowsAndMarks) {
  Table table = three_days();
  // The table's clock is one hour ahead of UT: row 2.1.2027 is 1.1. 23:00 UT.
  ReportEvents events{{
                          {at(1, 0) - 3600, EventKind::kInOrbAtStart, 0, 2.5, false},
                          {at(1, 10), EventKind::kExact, 0, 0, false},
                          {at(1, 12), EventKind::kEnters, 1, 6, true},
                          {at(1, 13), EventKind::kStation, 1, 3.25, false},
                          {at(1, 14), EventKind::kExact, 1, 0, false},
                          {at(1, 15), EventKind::kLeaves, 1, 6, false},
                          {at(2, 12), EventKind::kLeaves, 0, 8, false},
                          {at(3, 22), EventKind::kEnters, 0, 8, false},
                          {at(3, 23), EventKind::kInOrbAtEnd, 0, 7.5, false},
                      },
                      1};
  std::vector<ExactWindow> windows = exact_windows(table, events);
  ASSERT_EQ(windows.size(), 3u);

  const ExactWindow& sun = windows[0];
  EXPECT_EQ(sun.column, 0u);
  EXPECT_TRUE(sun.cut_at_start);
  EXPECT_FALSE(sun.cut_at_end);
  EXPECT_EQ(sun.end, at(2, 12));
  ASSERT_EQ(sun.passes.size(), 1u);
  EXPECT_EQ(sun.passes[0].kind, EventKind::kExact);
  EXPECT_EQ(sun.sampled_days, 2u) << "1.1. and 2.1. at 0:00 on the table's clock";
  EXPECT_EQ(sun.peak_row, 1u);
  EXPECT_EQ(sun.peak_power, 7);

  const ExactWindow& mercury = windows[1];
  EXPECT_EQ(mercury.column, 1u);
  EXPECT_EQ(mercury.passes.size(), 2u) << "the station and the exact pass";
  EXPECT_TRUE(mercury.between_samples()) << "three hours between two sampled days";

  const ExactWindow& late = windows[2];
  EXPECT_EQ(late.start, at(3, 22));
  EXPECT_TRUE(late.cut_at_end);
  EXPECT_TRUE(late.between_samples());
}

TEST(ExactWindowsTest, RowMomentsAreMidnightOnTheTablesClock) {
  Table table = three_days();
  // With offset 0 the moment is UT midnight. Offset 2 moves it two hours earlier in UT, and offset
  // -5 moves it five hours later.
  EXPECT_EQ(row_moment(table, 0, 0), at(1, 0));
  EXPECT_EQ(row_moment(table, 1, 2), at(2, 0) - 2 * 3600);
  EXPECT_EQ(row_moment(table, 2, -5), at(3, 5));
}

// With offset 0, the rows sit at 1.1., 2.1. and 3.1. 0:00 UT. Entering at row 0's moment takes row
// 0; leaving at row 1's moment leaves row 1 out.
TEST(ExactWindowsTest, EnteringAtARowsMomentTakesTheRowLeavingAtItDoesNot) {
  Table table = three_days();
  ReportEvents events{{
                          {at(1, 0), EventKind::kEnters, 0, 8, false},
                          {at(2, 0), EventKind::kLeaves, 0, 8, false},
                      },
                      0};
  std::vector<ExactWindow> windows = exact_windows(table, events);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].sampled_days, 1u);
  EXPECT_EQ(windows[0].peak_row, 0u);
}

}  // namespace
}  // namespace report
