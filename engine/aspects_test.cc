#include "aspects.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseAspect, NumbersAndCodes) {
  struct Case {
    const char* text;
    std::optional<Aspect> expected;
  } cases[] = {
      {"1", Aspect::kCon}, {"2", Aspect::kOpp}, {"3", Aspect::kSqu},
      {"4", Aspect::kTri}, {"5", Aspect::kSex}, {"Con", Aspect::kCon},
      {"tri", Aspect::kTri}, {"SEX", Aspect::kSex}, {"0", std::nullopt},
      {"6", std::nullopt}, {"Trine", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_aspect(c.text), c.expected) << c.text;
}

TEST(AspectSettings, CountAndNegativeOrbSwitchOff) {
  AspectSettings settings;
  EXPECT_TRUE(settings.enabled(Aspect::kSex)) << "default";
  EXPECT_DOUBLE_EQ(settings.base_orb(Aspect::kSex), 6) << "default Sex orb";
  EXPECT_DOUBLE_EQ(settings.base_orb(Aspect::kCon), 7) << "default Con orb";
  settings.count = 2;
  EXPECT_TRUE(settings.enabled(Aspect::kOpp)) << "-A 2";
  EXPECT_FALSE(settings.enabled(Aspect::kSqu)) << "-A 2";
  settings.orbs[1] = -1;
  EXPECT_FALSE(settings.enabled(Aspect::kOpp)) << "Opp orb -1";
}

TEST(AspectFacts, AnglesAndWeights) {
  EXPECT_EQ(aspect_angle(Aspect::kSqu), 90);
  EXPECT_EQ(aspect_angle(Aspect::kTri), 120);
  EXPECT_EQ(aspect_weight(Aspect::kOpp), 0.8);
  EXPECT_STREQ(aspect_code(Aspect::kSex), "Sex");
}

}  // namespace
