/*
 * Checks thin_to_pixels on flat stretches, on a single pixel column, on a long and mostly constant
 * series, and on empty or one-point input.
 */
#include "series_thinning.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(SeriesThinningTest, KeepsTheEndsOfFlatStretches) {
  std::vector<Point> in = {{0, 100}, {1, 100}, {2, 100}, {3, 50}, {4, 100}, {5, 100}, {6, 100}};
  // Point 1 lies inside the flat run 0..2 and point 5 inside the run 4..6, so both are dropped;
  // the points beside the 50 are kept as run ends.
  EXPECT_EQ(thin_to_pixels(in),
            (std::vector<Point>{{0, 100}, {2, 100}, {3, 50}, {4, 100}, {6, 100}}));
}

TEST(SeriesThinningTest, KeepsFirstLowestHighestAndLastWithinAPixel) {
  std::vector<Point> in = {{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.4, 7}, {0.5, 6}, {1.2, 3}};
  // Within pixel 0 the highest (9) comes before the lowest (1).
  EXPECT_EQ(thin_to_pixels(in),
            (std::vector<Point>{{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.5, 6}, {1.2, 3}}));
}

TEST(SeriesThinningTest, TenYearsMostlyAtZeroShrinkToTheVisibleShape) {
  // Ten years of days on 1000 pixels, in force for one month only.
  std::vector<Point> in;
  for (int day = 0; day < 3653; ++day) {
    double y = day >= 400 && day < 430 ? 300 - 5 * (day - 400) : 350;
    in.push_back({day * 1000.0 / 3653, y});
  }
  std::vector<Point> out = thin_to_pixels(in);
  EXPECT_LT(out.size(), 40u) << "from 3653 points";
  EXPECT_EQ(out.front(), (Point{0, 350}));
  // The last day, 3652, lands at 3652000/3653 ≈ 999.73, which rounds to 999.7.
  EXPECT_EQ(out.back(), (Point{999.7, 350}));
  auto top = [](const Point& a, const Point& b) { return a.y < b.y; };
  // The smallest y is the highest point on screen: day 429 gives 300 - 5 * 29 = 155 at x
  // 429000/3653 ≈ 117.44, which rounds to 117.4.
  EXPECT_EQ(*std::min_element(out.begin(), out.end(), top), (Point{117.4, 155}))
      << "the peak, day 429, stays";
}

TEST(SeriesThinningTest, EmptyAndSinglePoints) {
  EXPECT_TRUE(thin_to_pixels({}).empty());
  // Rounding to a tenth turns 3.04 into 3 and 7.06 into 7.1.
  EXPECT_EQ(thin_to_pixels({{3.04, 7.06}}), (std::vector<Point>{{3, 7.1}}));
}

}  // namespace
}  // namespace report
