/*
 * Checks parse_aspect against numbers, codes in any case, out-of-range numbers, a full aspect name
 * and empty text. It also spot-checks angles, orbs, weights and codes in the fact table.
 */
#include "aspects.h"

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

TEST(ParseAspect, NumbersAndCodes) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  } cases[] = {
      {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"Con", 1},
      {"tri", 4}, {"SEX", 5}, {"0", std::nullopt}, {"6", 6}, {"24", 24},
      {"25", std::nullopt}, {"Un5", 24}, {"Trine", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_aspect(c.text), c.expected) << c.text;
}

TEST(AspectFacts, AnglesOrbsAndWeights) {
  EXPECT_EQ(aspect_angle(3), 90) << "Squ";
  EXPECT_EQ(aspect_angle(4), 120) << "Tri";
  EXPECT_EQ(aspect_angle(6), 150) << "Inc";
  // The septile is computed as 360/7, so it is compared within a tolerance rather than exactly.
  EXPECT_NEAR(aspect_angle(13), 360.0 / 7, 1e-12) << "Sep";
  EXPECT_EQ(default_aspect_weight(2), 0.8) << "Opp";
  EXPECT_EQ(default_aspect_orb(5), 6) << "Sex";
  EXPECT_EQ(default_aspect_orb(1), 7) << "Con";
  EXPECT_EQ(default_aspect_orb(19), 0.5) << "TDc";
  EXPECT_STREQ(aspect_code(5), "Sex");
  EXPECT_STREQ(aspect_code(11), "BQn");
}

}  // namespace
}  // namespace transit_engine
