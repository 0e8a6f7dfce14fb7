#include "progressed_charts.h"

#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

ChartPositions chart_of(double jd) {
  ChartPositions chart{};
  chart[object::kSun].longitude = jd;
  return chart;
}

struct Counting {
  std::multiset<double> placed;
  double fails_at = -1;
  ProgressedCharts::Place place() {
    return [this](double jd) {
      placed.insert(jd);
      if (jd == fails_at) throw std::runtime_error("cannot place");
      return chart_of(jd);
    };
  }
};

Progression progression_of(double natal_jd) {
  Progression progression;
  progression.natal_chart.jd_ut = natal_jd;
  return progression;
}

// Two passes over a table's days, as a smart-mode run asks: every chart is
// the one placed at its very moment, each moment is placed once, and little
// is placed that nobody asks for.
TEST(ProgressedChartsTest, WalksTwoPassesPlacingAhead) {
  ProgressedCharts charts;
  Counting counting;
  const Progression progression = progression_of(2447234.77);
  for (int pass = 0; pass < 2; ++pass) {
    for (int day = 0; day < 500; ++day) {
      double jd = 2461406.458333333 + day;
      EXPECT_EQ(charts.chart(progression, jd, counting.place())[object::kSun].longitude, jd)
          << "pass " << pass << " day " << day;
    }
  }
  for (int day = 0; day < 500; ++day)
    EXPECT_EQ(counting.placed.count(2461406.458333333 + day), 1u) << "day " << day;
  EXPECT_LE(counting.placed.size(), 500u + ProgressedCharts::kMaxAhead);
  EXPECT_EQ(charts.placed(), counting.placed.size());
}

// More days than are kept: still each chart at its moment, and the second
// pass places the days again rather than keeping them all.
TEST(ProgressedChartsTest, LongTablesKeepABoundedNumber) {
  ProgressedCharts charts;
  Counting counting;
  const Progression progression = progression_of(1);
  const int days = static_cast<int>(ProgressedCharts::kMaxKept) + 1000;
  for (int pass = 0; pass < 2; ++pass) {
    for (int day = 0; day < days; ++day)
      ASSERT_EQ(charts.chart(progression, 1000 + day, counting.place())[object::kSun].longitude,
                1000 + day);
  }
  EXPECT_GT(counting.placed.size(), static_cast<size_t>(days));
  EXPECT_LE(counting.placed.size(), 2u * days + 2 * ProgressedCharts::kMaxAhead);
}

TEST(ProgressedChartsTest, OtherProgressionOrUnevenDaysPlaceAgain) {
  ProgressedCharts charts;
  Counting counting;
  for (int day = 0; day < 20; ++day) charts.chart(progression_of(1), 100 + day, counting.place());
  // Another natal chart: its charts are its own, even at moments placed ahead.
  EXPECT_EQ(charts.chart(progression_of(2), 120, counting.place())[object::kSun].longitude, 120);
  Progression slower = progression_of(1);
  slower.settings.rate = 30;
  size_t before = counting.placed.size();
  charts.chart(slower, 121, counting.place());
  EXPECT_EQ(counting.placed.size(), before + 1) << "a new progression starts with one chart";
  // Steps that change place only what is asked.
  before = counting.placed.size();
  for (double jd : {130.0, 131.0, 133.0, 136.0, 140.0}) charts.chart(slower, jd, counting.place());
  EXPECT_EQ(counting.placed.size(), before + 5);
}

TEST(ProgressedChartsTest, FailureOfTheAskedMomentOnlyIsThrown) {
  ProgressedCharts charts;
  Counting counting;
  counting.fails_at = 110;
  const Progression progression = progression_of(1);
  for (int day = 0; day < 10; ++day) charts.chart(progression, 100 + day, counting.place());
  EXPECT_THROW(charts.chart(progression, 110, counting.place()), std::runtime_error);
  EXPECT_EQ(charts.chart(progression, 111, counting.place())[object::kSun].longitude, 111);
}

}  // namespace
}  // namespace transit_engine
