/*
 * Checks that MomentCache runs its placing function once per distinct request, counting a changed
 * rule as a new request, and that its size stays within kMaxMoments while many days go through.
 */
#include "moment_cache.h"

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

ChartRequest at(double jd) {
  ChartRequest request;
  request.jd_ut = jd;
  request.wanted[object::kSun] = true;
  return request;
}

TEST(MomentCacheTest, PlacesEachMomentOnceWhateverCameBetween) {
  MomentCache cache;
  int placed = 0;
  // Each placer counts its calls and writes jd as the Sun's longitude, so a result shows which
  // placer produced it.
  auto place_at = [&](double jd) {
    return [&placed, jd] {
      ++placed;
      PlacedChart placed;
      placed.positions[object::kSun].longitude = jd;
      return placed;
    };
  };
  EXPECT_EQ(cache.positions(at(1), place_at(1)).positions[object::kSun].longitude, 1);
  EXPECT_EQ(cache.positions(at(2), place_at(2)).positions[object::kSun].longitude, 2);
  // Placer 99 is not called: the stored chart for moment 1 comes back and the count stays at 2.
  EXPECT_EQ(cache.positions(at(1), place_at(99)).positions[object::kSun].longitude, 1);
  EXPECT_EQ(placed, 2);
  // Another rule, another request.
  ChartRequest true_nodes = at(1);
  true_nodes.rules.true_nodes = true;
  EXPECT_EQ(cache.positions(true_nodes, place_at(3)).positions[object::kSun].longitude, 3);
  EXPECT_EQ(placed, 3);
}

TEST(MomentCacheTest, StaysWithinItsBound) {
  MomentCache cache;
  for (size_t day = 0; day < 3 * MomentCache::kMaxMoments; ++day) {
    cache.positions(at(2451545.0 + day), [] { return PlacedChart{}; });
    ASSERT_LE(cache.size(), MomentCache::kMaxMoments);
  }
}

}  // namespace
}  // namespace transit_engine
