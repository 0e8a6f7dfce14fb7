/*
 * Tests the axis helpers with tables of cases. Date ticks must match the expected labels and lie
 * inside the range. Value axes must match the expected ends, step and decimals. Labels must use
 * the decimal comma.
 */
#include "axis_ticks.h"

#include <gtest/gtest.h>

#include "table_date.h"

namespace report {
namespace {

std::vector<std::string> labels(const std::vector<DateTick>& ticks) {
  std::vector<std::string> labels;
  for (const DateTick& t : ticks) labels.push_back(t.label);
  return labels;
}

TEST(AxisTicksTest, DateTicksStepByDaysMonthsOrYears) {
  // Each case gives its dates as day, month, year. In the second case the 28-day span is too long
  // for 1- or 2-day steps under 8 ticks, so 7-day steps from the 3rd give five labels.
  struct Case {
    common::Date first, last;
    int max_ticks;
    std::vector<std::string> labels;
  } cases[] = {
      {{3, 1, 2000}, {6, 1, 2000}, 8, {"3.1.2000", "4.1.2000", "5.1.2000", "6.1.2000"}},
      {{3, 1, 2000}, {31, 1, 2000}, 8, {"3.1.2000", "10.1.2000", "17.1.2000", "24.1.2000", "31.1.2000"}},
      {{3, 1, 2000}, {30, 6, 2000}, 8, {"1.2.2000", "1.3.2000", "1.4.2000", "1.5.2000", "1.6.2000"}},
      {{1, 1, 2000}, {31, 12, 2000}, 8, {"1.1.2000", "1.3.2000", "1.5.2000", "1.7.2000", "1.9.2000", "1.11.2000"}},
      {{1, 1, 2000}, {31, 12, 2009}, 12, {"2000", "2001", "2002", "2003", "2004", "2005", "2006", "2007", "2008", "2009"}},
      {{15, 6, 1950}, {1, 1, 2030}, 10, {"1960", "1970", "1980", "1990", "2000", "2010", "2020", "2030"}},
      {{3, 1, 2000}, {3, 1, 2000}, 8, {"3.1.2000"}},
  };
  for (const Case& c : cases) {
    std::vector<DateTick> ticks = date_ticks(common::day_number(c.first), common::day_number(c.last), c.max_ticks);
    EXPECT_EQ(labels(ticks), c.labels)
        << common::format_date(c.first) << " to " << common::format_date(c.last);
    // Each tick is also checked against the range, since month and year ticks are placed on
    // calendar boundaries that may fall outside it.
    for (const DateTick& t : ticks) {
      EXPECT_GE(t.day_number, common::day_number(c.first)) << t.label;
      EXPECT_LE(t.day_number, common::day_number(c.last)) << t.label;
    }
  }
}

TEST(AxisTicksTest, ValueAxisCoversTheRangeWithRoundSteps) {
  // In the last case the empty range at zero is widened to 0..1. The raw step 1/8 = 0.125 then
  // rounds up to 0.2, which needs one decimal.
  struct Case {
    double low, high;
    double min, max, step;
    int decimals;
  } cases[] = {
      {0, 8.1, 0, 10, 2, 0},
      {-0.5, 8.1, -2, 10, 2, 0},
      {0, 1234567.5, 0, 1400000, 200000, 0},
      {0, 0.37, 0, 0.4, 0.05, 2},
      {0, 0, 0, 1, 0.2, 1},
  };
  for (const Case& c : cases) {
    ValueAxis axis = nice_value_axis(c.low, c.high, 8);
    EXPECT_DOUBLE_EQ(axis.min, c.min) << c.low << ".." << c.high;
    EXPECT_DOUBLE_EQ(axis.max, c.max) << c.low << ".." << c.high;
    EXPECT_DOUBLE_EQ(axis.step, c.step) << c.low << ".." << c.high;
    EXPECT_EQ(axis.decimals, c.decimals) << c.low << ".." << c.high;
  }
}

TEST(AxisTicksTest, ValueLabelsUseTheDecimalComma) {
  EXPECT_EQ(value_label(2.5, 1), "2,5");
  // A fraction shorter than the decimals must be zero-padded, not printed as "0,5".
  EXPECT_EQ(value_label(0.05, 2), "0,05");
  EXPECT_EQ(value_label(-1, 0), "-1");
  EXPECT_EQ(value_label(1400000, 0), "1400000");
}

}  // namespace
}  // namespace report
