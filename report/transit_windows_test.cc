/*
 * Tests `find_windows` on one-column tables across edge cases, its separation of columns, and
 * `sort_by_peak` ordering.
 */
#include "transit_windows.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// Builds a one-column table from powers on consecutive days from 1.3.2000.
Table one_column(const std::vector<double>& powers) {
  // The table is built directly, without the parser. With one column, the flat powers vector is
  // simply that column's day-by-day values.
  Table table;
  table.titles = {"tSun Con nMoo"};
  long day = common::day_number({1, 3, 2000});
  for (double p : powers) {
    table.dates.push_back(common::date_from_day_number(day++));
    table.powers.push_back(p);
  }
  return table;
}

// Fields follow Window's order, minus the column, so each case's braces read as first, last, peak
// row, peak power and the two cut flags.
struct Expected {
  size_t first_row, last_row, peak_row;
  double peak_power;
  bool cut_at_start, cut_at_end;
};

TEST(WindowsTest, FindsRunsOfPositivePower) {
  struct Case {
    const char* name;
    std::vector<double> powers;
    std::vector<Expected> windows;
  } cases[] = {
      {"single window", {0, 1, 3, 2, 0}, {{1, 3, 2, 3, false, false}}},
      {"two windows of one transit",
       {0, 2, 0, 0, 5, 4, 0},
       {{1, 1, 1, 2, false, false}, {4, 5, 4, 5, false, false}}},
      {"three windows of a retrograde passage",
       {0, 1, 0, 2, 3, 0, 1, 0},
       {{1, 1, 1, 1, false, false},
        {3, 4, 4, 3, false, false},
        {6, 6, 6, 1, false, false}}},
      {"cut off at the start", {4, 2, 0, 0}, {{0, 1, 0, 4, true, false}}},
      {"cut off at the end", {0, 0, 1, 6}, {{2, 3, 3, 6, false, true}}},
      {"cut off at both ends", {1, 2, 1}, {{0, 2, 1, 2, true, true}}},
      {"zero throughout", {0, 0, 0, 0}, {}},
      {"negative power is not in force", {-1, 2, -0.5, 3, 0}, {{1, 1, 1, 2, false, false}, {3, 3, 3, 3, false, false}}},
      {"tie for the peak: the first day counts", {0, 2, 5, 5, 1, 5, 0}, {{1, 5, 2, 5, false, false}}},
      {"one row", {3}, {{0, 0, 0, 3, true, true}}},
      {"no rows", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Window> found = find_windows(one_column(c.powers));
    ASSERT_EQ(found.size(), c.windows.size()) << c.name;
    for (size_t i = 0; i < found.size(); ++i) {
      const Window& w = found[i];
      const Expected& e = c.windows[i];
      EXPECT_EQ(w.column, 0u) << c.name << ", window " << i;
      EXPECT_EQ(w.first_row, e.first_row) << c.name << ", window " << i;
      EXPECT_EQ(w.last_row, e.last_row) << c.name << ", window " << i;
      EXPECT_EQ(w.peak_row, e.peak_row) << c.name << ", window " << i;
      EXPECT_DOUBLE_EQ(w.peak_power, e.peak_power) << c.name << ", window " << i;
      EXPECT_EQ(w.cut_at_start, e.cut_at_start) << c.name << ", window " << i;
      EXPECT_EQ(w.cut_at_end, e.cut_at_end) << c.name << ", window " << i;
      EXPECT_EQ(w.sampled_days(), e.last_row - e.first_row + 1) << c.name;
    }
  }
}

// Rows are sampled days, not calendar days. The dates skip 2.1 and 4.1, so 3.1 is row 1.
TEST(WindowsTest, KeepsColumnsApart) {
  ParseError error;
  std::optional<Table> table = parse_table(
      "Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\n"
      "1.1.2000;0,00;1,00;\n"
      "3.1.2000;2,00;0,00;\n"
      "5.1.2000;0,00;0,00;\n",
      &error);
  ASSERT_TRUE(table) << error.message;
  std::vector<Window> found = find_windows(*table);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].column, 0u);
  EXPECT_EQ(found[0].first_row, 1u) << "tSun Con nMoo on 3.1.2000";
  EXPECT_EQ(found[1].column, 1u);
  EXPECT_TRUE(found[1].cut_at_start) << "tMar Squ nAsc on the first row";
}

TEST(WindowsTest, SortsByPeakDateThenColumnOrder) {
  // Braces give column, first row, last row, peak row and peak power. Peak rows 1, 5, 7 and 7 are
  // expected in that order, with the tie at 7 putting column 0 before column 2.
  std::vector<Window> windows = {
      {2, 0, 9, 7, 1, false, false},
      {1, 3, 6, 5, 1, false, false},
      {0, 4, 8, 7, 1, false, false},
      {1, 0, 2, 1, 1, false, false},
  };
  sort_by_peak(&windows);
  std::vector<std::pair<size_t, size_t>> order;  // (peak_row, column)
  for (const Window& w : windows) order.emplace_back(w.peak_row, w.column);
  EXPECT_EQ(order, (std::vector<std::pair<size_t, size_t>>{
                       {1, 1}, {5, 1}, {7, 0}, {7, 2}}));
}

}  // namespace
}  // namespace report
