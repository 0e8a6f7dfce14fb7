#include "transits.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  BodyPosition transiting;
  BodyPosition natal;
  bool in_effect;
  Aspect aspect;
  double orb;
  bool applying;
  double power;
};

// Positions made up so that each case sits at a known distance from exact.
const Case kCases[] = {
    {"Pluto 0:32' before natal Sun, moving on", {Body::kPluto, 280.0, 0.02},
     {Body::kSun, 280.0 + 32.0 / 60, 0}, true, Aspect::kCon, 32.0 / 60, true, 350.0},
    {"Jupiter trine Midheaven 5 degrees past", {Body::kJupiter, 5.0, 0.1},
     {Body::kMidheaven, 240.0, 0}, true, Aspect::kTri, 5.0, false, 19.2857},
    {"retrograde Saturn backing into opposition of the Moon", {Body::kSaturn, 185.0, -0.05},
     {Body::kMoon, 3.0, 0}, true, Aspect::kOpp, 2.0, true, 131.25},
    {"Saturn opposition across 0 Aries, separating", {Body::kSaturn, 359.0, 0.05},
     {Body::kMercury, 178.0, 0}, true, Aspect::kOpp, 1.0, false, 35 * 10 / 4.0 * 0.8 * 6 / 7},
    {"Mars square Ascendant at the edge of the orb", {Body::kMars, 97.0, 0.5},
     {Body::kAscendant, 0.0, 0}, true, Aspect::kSqu, 7.0, false, 0.0},
    {"Mars square Ascendant just past the orb", {Body::kMars, 97.01, 0.5},
     {Body::kAscendant, 0.0, 0}, false, Aspect::kSqu, 0, false, 0},
    {"transiting Sun sextile Venus at 6.5 gets the light's extra degree",
     {Body::kSun, 66.5, 1.0}, {Body::kVenus, 0.0, 0}, true, Aspect::kSex, 6.5,
     false, 10 * 10 / 4.0 * 0.6 * (1 - 6.5 / 7)},
    {"Venus sextile Venus at 6.5 is out of orb", {Body::kVenus, 66.5, 1.0},
     {Body::kVenus, 0.0, 0}, false, Aspect::kSex, 0, false, 0},
    {"exact conjunction counts as separating", {Body::kUranus, 10.0, 0.01},
     {Body::kPluto, 10.0, 0}, true, Aspect::kCon, 0.0, false, 40 * 8 / 4.0},
    {"retrograde Neptune at 272 closing on the square at 270", {Body::kNeptune, 272.0, -0.01},
     {Body::kSun, 0.0, 0}, true, Aspect::kSqu, 2.0, true, 45 * 30 / 4.0 * 0.8 * 6 / 8},
};

TEST(FindTransits, ConstructedPositions) {
  for (const Case& c : kCases) {
    std::vector<Transit> found = find_transits({c.transiting}, {c.natal}, AspectSettings());
    if (!c.in_effect) {
      EXPECT_TRUE(found.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.what;
    EXPECT_EQ(found[0].aspect, c.aspect) << c.what;
    EXPECT_NEAR(found[0].orb, c.orb, 1e-9) << c.what;
    EXPECT_EQ(found[0].applying, c.applying) << c.what;
    EXPECT_NEAR(found[0].power, c.power, 1e-3) << c.what;
  }
}

TEST(FindTransits, PlutoExactlyOnTheSunHasPower375) {
  std::vector<Transit> found =
      find_transits({{Body::kPluto, 100, 0.01}}, {{Body::kSun, 100, 0}}, AspectSettings());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_DOUBLE_EQ(found[0].power, 375.0);
}

TEST(FindTransits, AspectSettingsLimitWhatIsFound) {
  BodyPosition jupiter{Body::kJupiter, 121.0, 0.1};
  BodyPosition mars{Body::kMars, 0.0, 0};  // trine 1 degree wide
  AspectSettings three;
  three.count = 3;
  EXPECT_TRUE(find_transits({jupiter}, {mars}, three).empty()) << "-A 3 drops Tri";
  AspectSettings removed;
  removed.orbs[static_cast<int>(Aspect::kTri)] = -1;
  EXPECT_TRUE(find_transits({jupiter}, {mars}, removed).empty()) << "negative orb";
  AspectSettings narrow;
  narrow.orbs[static_cast<int>(Aspect::kTri)] = 2;
  std::vector<Transit> found = find_transits({jupiter}, {mars}, narrow);
  ASSERT_EQ(found.size(), 1u) << "Tri orb 2";
  EXPECT_NEAR(found[0].power, 30 * 10 / 4.0 * 0.6 * 0.5, 1e-9) << "Tri orb 2";
}

TEST(FindTransits, StrongestFirst) {
  std::vector<BodyPosition> moving = {
      {Body::kMercury, 10, 1}, {Body::kPluto, 12, 0.01}, {Body::kMars, 100, 0.5}};
  std::vector<BodyPosition> natal = {{Body::kSun, 10, 0}, {Body::kAscendant, 190, 0}};
  std::vector<Transit> found = find_transits(moving, natal, AspectSettings());
  ASSERT_EQ(found.size(), 6u);
  for (size_t i = 1; i < found.size(); ++i)
    EXPECT_GE(found[i - 1].power, found[i].power) << "rank " << i;
  EXPECT_EQ(found[0].transiting.body, Body::kPluto);
  EXPECT_EQ(found[0].natal.body, Body::kSun);
}

}  // namespace
