#include "span_powers.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// Two columns over `rows` consecutive days: the first rises by one a day,
// the second is 5 on every day but the tenth, where it is 9.
Table two_columns(size_t rows) {
  Table table;
  table.titles = {"tSun Con nMoo", "tMar Squ nSun"};
  long day = common::day_number({1, 3, 2000});
  for (size_t row = 0; row < rows; ++row) {
    table.dates.push_back(common::date_from_day_number(day++));
    table.powers.push_back(static_cast<double>(row));
    table.powers.push_back(row == 9 ? 9.0 : 5.0);
  }
  return table;
}

TEST(SpanPowersTest, PeaksAndCurvesOfEachSpan) {
  struct Case {
    const char* name;
    RowSpan span;
    size_t peak_row;
    double peak_power;
    size_t step;
    std::vector<std::int32_t> curve;  // hundredths
  };
  const std::vector<Case> cases = {
      {"short rising span: every row its own point", {0, 2, 3}, 4, 4, 1, {200, 300, 400}},
      {"a tie keeps the earlier row", {1, 0, 5}, 0, 5, 1, {500, 500, 500, 500, 500}},
      {"a peak inside", {1, 5, 10}, 9, 9, 1, {500, 500, 500, 500, 900, 500, 500, 500, 500, 500}},
      {"no rows", {0, 3, 0}, 0, 0, 1, {}},
      // 100 rows: groups of 3, the highest of each; the last group holds one.
      {"long span in groups", {0, 0, 100}, 99, 99, 3, {}},
  };
  std::vector<RowSpan> spans;
  for (const Case& c : cases) spans.push_back(c.span);
  const Table table = two_columns(100);
  const std::vector<SpanPowers> got = gather_spans(table, spans);
  ASSERT_EQ(got.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(got[i].step, c.step) << c.name;
    if (c.span.count > 0) {
      EXPECT_EQ(got[i].peak_row, c.peak_row) << c.name;
      EXPECT_EQ(got[i].peak_power, c.peak_power) << c.name;
    }
    if (c.step == 1) {
      EXPECT_EQ(got[i].curve, c.curve) << c.name;
    } else {
      ASSERT_EQ(got[i].curve.size(), 34u) << c.name;
      EXPECT_EQ(got[i].curve.front(), 200) << c.name;
      EXPECT_EQ(got[i].curve[32], 9800) << c.name;
      EXPECT_EQ(got[i].curve.back(), 9900) << c.name;
    }
  }
}

}  // namespace
}  // namespace report
