/*
 * Tests how transits are found and worded, on positions built by hand. Each row of kRules starts
 * from installed_settings, hides every object except one transiting and one natal point, lets its
 * tune function change the settings, then runs find_transits and checks the aspect and power of
 * that one pair. OrbWords calls orb_word directly against a still natal point at 10 degrees. The
 * last test checks the ordering of the whole list: strongest first, and on equal power the pair
 * the scan met later first.
 */
#include "transits.h"

#include <functional>

#include <gtest/gtest.h>

namespace transit_engine {
namespace {

// Object numbers, used as indexes into the position and settings arrays; the rows and the last
// test use plain 4 for Venus.
constexpr int kMars = 5, kJupiter = 6, kSaturn = 7;

// One rule per row: a transiting object at `moving` degrees, a natal point at
// `fixed`, the settings as installed changed by `tune`, and what Astrolog's
// rules give: the aspect found (0 for none) and its power.
struct RuleCase {
  // Streamed with every failed expectation, so the failing row can be told apart.
  const char* rule;
  int transiting;
  double moving;
  int natal;
  double fixed;
  // Runs after all other objects are hidden, so it can list one again, such as the opposite node
  // the smart cusp rows need.
  std::function<void(Settings&)> tune;
  // 0 means the pair must produce no transit at all.
  int aspect;
  double power;
};

// For rows where the installed settings already show the rule.
void no_change(Settings&) {}

// Each expected power is written as transit weight x natal weight / 4 x aspect weight x (1 - orb /
// maximum orb), so every factor can be checked; for Jupiter 6.99 from Mars with maximum orb 7 this
// is 75 x (1 - 6.99 / 7), about 0.107.
const RuleCase kRules[] = {
    {"Sun and Sun add one degree each: Con max orb 9", object::kSun, 0, object::kSun, 8.5,
     no_change, 1, 10 * 30 / 4.0 * (1 - 8.5 / 9)},
    {"Sun and Mars: one degree, max orb 8", object::kSun, 7.5, kMars, 0, no_change, 1,
     10 * 10 / 4.0 * (1 - 7.5 / 8)},
    {"Mars and Jupiter: no addition, 7 is out (strictly below)", kMars, 7, kJupiter, 0,
     no_change, 0, 0},
    {"Mars and Jupiter just inside 7", kJupiter, 6.99, kMars, 0, no_change, 1,
     30 * 10 / 4.0 * (1 - 6.99 / 7)},
    {"North Node and Moon: min(7, 2) + 1 = 3", object::kNorthNode, 2.9, object::kMoon, 0,
     no_change, 1, 30 * 25 / 4.0 * (1 - 2.9 / 3)},
    {"North Node and Moon past 3", object::kNorthNode, 3.1, object::kMoon, 0, no_change, 0, 0},
    {"Sex orb 6 under the Sun's addition: 6.5 in", object::kSun, 66.5, 4, 0, no_change, 5,
     10 * 10 / 4.0 * 0.6 * (1 - 6.5 / 7)},
    {"-Am Sun 3: min(7, 3) + 1", object::kSun, 3.5, kMars, 0,
     [](Settings& s) { s.objects.max_orb[object::kSun] = 3; }, 1, 10 * 10 / 4.0 * (1 - 3.5 / 4)},
    {"-Ad Mars 2: 7 + 2", kJupiter, 8, kMars, 0,
     [](Settings& s) { s.objects.orb_addition[kMars] = 2; }, 1, 30 * 10 / 4.0 * (1 - 8.0 / 9)},
    {"-Ao Squ 2 narrows the square", kSaturn, 92.5, kMars, 0,
     [](Settings& s) { s.aspects.orb[3] = 2; }, 0, 0},
    {"-Ao Tri -1 removes the trine", kJupiter, 121, kMars, 0,
     [](Settings& s) { s.aspects.orb[4] = -1; }, 0, 0},
    {"-A 3 looks no further than Squ", kJupiter, 121, kMars, 0,
     [](Settings& s) { s.aspects.count = 3; }, 0, 0},
    {"-A 6 finds Inc at 150", kJupiter, 151, kMars, 0,
     [](Settings& s) { s.aspects.count = 6; s.aspects.hidden[6] = false; }, 6,
     30 * 10 / 4.0 * 0.4 * (1 - 1.0 / 3)},
    {"-Yj Mars 20 doubles the natal weight", kJupiter, 1, kMars, 0,
     [](Settings& s) { s.objects.natal_weight[kMars] = 20; }, 1, 30 * 20 / 4.0 * (1 - 1.0 / 7)},
    {"-YjT Jupiter 15 halves the transit weight", kJupiter, 1, kMars, 0,
     [](Settings& s) { s.objects.transit_weight[kJupiter] = 15; }, 1,
     15 * 10 / 4.0 * (1 - 1.0 / 7)},
    {"-YjA Con 0.5", kJupiter, 1, kMars, 0, [](Settings& s) { s.aspects.weight[1] = 0.5; }, 1,
     30 * 10 / 4.0 * 0.5 * (1 - 1.0 / 7)},
    {"two aspects fit: the first in aspect order is kept", kJupiter, 25, kMars, 0,
     [](Settings& s) {
       // At 25 degrees Con, its orb raised to 30, fits with offset 25, and aspect 7 (SSx at 30
       // degrees, orb 10) fits with offset -5; first_fit stops at Con.
       s.aspects.count = 7;
       s.aspects.hidden[6] = s.aspects.hidden[7] = false;
       s.aspects.orb[1] = 30;
       s.aspects.orb[7] = 10;
     },
     1, 30 * 10 / 4.0 * (1 - 25.0 / 30)},
    {"smart cusps: North Node Opp gives way to the South Node", object::kNorthNode, 180.5, kMars,
     0, [](Settings& s) { s.objects.natal_hidden[object::kSouthNode] = false; }, 0, 0},
    {"smart cusps off: North Node Opp stays", object::kNorthNode, 180.5, kMars, 0,
     [](Settings& s) {
       // With smart_cusps false, accepted returns true at once, so the listed South Node no longer
       // takes the Opp away.
       s.objects.natal_hidden[object::kSouthNode] = false;
       s.smart_cusps = false;
     },
     2, 30 * 10 / 4.0 * 0.8 * (1 - 0.5 / 2)},
    {"smart cusps: South Node SSx gives way to North Node Inc", kMars, 30.5,
     object::kSouthNode, 0,
     [](Settings& s) {
       // Listing the North Node makes the node pair count in smart_cusp_skips; Inc (aspect 6) and
       // SSx (aspect 7) add up to 180, so the later SSx is dropped for the South Node.
       s.objects.natal_hidden[object::kNorthNode] = false;
       s.aspects.count = 7;
       s.aspects.hidden[6] = s.aspects.hidden[7] = false;
     },
     0, 0},
    {"smart cusps: the South Node shows no Squ", kMars, 90.5, object::kSouthNode, 0,
     [](Settings& s) { s.objects.natal_hidden[object::kNorthNode] = false; }, 0, 0},
    {"without the South Node listed, North Node Opp stays", object::kNorthNode, 180.5, kMars, 0,
     no_change, 2, 30 * 10 / 4.0 * 0.8 * (1 - 0.5 / 2)},
};

TEST(FindTransits, OneRulePerRow) {
  for (const RuleCase& c : kRules) {
    Settings settings = installed_settings();
    settings.objects.transit_hidden.fill(true);
    settings.objects.natal_hidden.fill(true);
    settings.objects.transit_hidden[c.transiting] = false;
    settings.objects.natal_hidden[c.natal] = false;
    c.tune(settings);
    // Unset positions stay at 0 degrees; the transiting body moves forward at 0.1 so orb words
    // have a direction.
    ChartPositions moving{}, natal{};
    moving[c.transiting] = {c.moving, 0.1};
    natal[c.natal] = {c.fixed, 0};
    std::vector<Transit> found;
    // Objects listed again by tune may form transits of their own, so only the row's pair is kept.
    for (const Transit& t : find_transits(moving, natal, settings))
      if (t.transiting == c.transiting && t.natal == c.natal) found.push_back(t);
    if (c.aspect == 0) {
      EXPECT_TRUE(found.empty()) << c.rule;
      continue;
    }
    // ASSERT stops the row before found[0] is read when the list is empty.
    ASSERT_EQ(found.size(), 1u) << c.rule;
    EXPECT_EQ(found[0].aspect, c.aspect) << c.rule;
    EXPECT_NEAR(found[0].power, c.power, 1e-9) << c.rule;
  }
}

// Worked case: moving at 9.5 with speed 1 and offset 0.5 gives difference -0.5, so the sign
// product is +1 x +1 x -1 < 0 and the word is app.
TEST(FindTransits, OrbWords) {
  struct Case {
    const char* what;
    OrbWord kind;
    ObjectPosition moving;
    double offset;
    const char* word;
  } cases[] = {
      {"Con is always pos", OrbWord::kSide, {10.5, 1}, 0.5, "pos"},
      {"below the angle is neg", OrbWord::kSide, {189, 1}, -1, "neg"},
      {"moving toward exact is app", OrbWord::kApproach, {9.5, 1}, 0.5, "app"},
      {"moving away is sep", OrbWord::kApproach, {10.5, 1}, 0.5, "sep"},
      {"retrograde toward exact is app", OrbWord::kApproach, {10.5, -1}, 0.5, "app"},
      {"ahead of the natal point waxes", OrbWord::kWaxing, {40, 1}, 0, "wax"},
      {"behind it wanes", OrbWord::kWaxing, {340, 1}, 0, "wan"},
      {"ahead of it but retrograde wanes", OrbWord::kWaxing, {40, -1}, 0, "wan"},
  };
  const ObjectPosition natal{10, 0};
  for (const Case& c : cases) EXPECT_STREQ(orb_word(c.kind, c.moving, natal, c.offset), c.word) << c.what;
}

TEST(FindTransits, StrongestFirstAndLaterPairFirstOnTies) {
  Settings settings = installed_settings();
  ChartPositions moving{}, natal{};
  // Fills every slot with its own longitude; only four pairs stay listed below.
  for (int i = 0; i <= object::kLastCusp; ++i) moving[i] = natal[i] = {100 + 40.0 * i, 0};
  moving[kSaturn] = {0, 0.1};
  moving[object::kPluto] = {3, 0.1};
  natal[kMars] = natal[4] = {0, 0};  // Venus and Mars together: equal powers
  settings.objects.transit_hidden.fill(true);
  settings.objects.transit_hidden[kSaturn] = settings.objects.transit_hidden[object::kPluto] = false;
  settings.objects.natal_hidden.fill(true);
  settings.objects.natal_hidden[4] = settings.objects.natal_hidden[kMars] = false;
  std::vector<Transit> found = find_transits(moving, natal, settings);
  // Both transiting bodies form Con with both natal points; Saturn is exact (factor 1), Pluto
  // three degrees off is weaker. The scan meets Venus before Mars, the reverse puts Mars first,
  // and the stable sort keeps that on the tie.
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].transiting, kSaturn) << "Saturn exact beats Pluto three degrees off";
  EXPECT_EQ(found[0].natal, kMars) << "tie: Mars met after Venus comes first";
  EXPECT_EQ(found[1].natal, 4) << "then Venus";
  EXPECT_EQ(found[2].natal, kMars) << "Pluto's tie the same way";
}

}  // namespace
}  // namespace transit_engine
