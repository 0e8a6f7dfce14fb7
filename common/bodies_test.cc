#include "bodies.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace common {

namespace {

std::vector<std::string> keys(uint32_t tplanets, uint32_t aspects, uint32_t nplanets) {
  std::vector<std::string> out;
  for (const Combination& c : selected_combinations(tplanets, aspects, nplanets)) {
    out.push_back(c.key());
  }
  return out;
}

TEST(BodiesTest, EnumerationOrder) {
  // Sun and Mars; conjunction, sextile and trine; natal Moon and Ascendant.
  EXPECT_EQ(keys(0x1 | 0x10, 0x1 | 0x10 | 0x8, 0x2 | 0x2000),
            (std::vector<std::string>{"Sun Con Moo", "Sun Con Asc", "Sun Sex Moo", "Sun Sex Asc",
                                      "Sun Tri Moo", "Sun Tri Asc", "Mar Con Moo", "Mar Con Asc",
                                      "Mar Sex Moo", "Mar Sex Asc", "Mar Tri Moo", "Mar Tri Asc"}));
}

TEST(BodiesTest, EmptySelectionsAndFullSelection) {
  EXPECT_TRUE(keys(0, 0x1F, 0xA3FF).empty());
  EXPECT_TRUE(keys(0x3FD, 0, 0xA3FF).empty());
  EXPECT_TRUE(keys(0x3FD, 0x1F, 0).empty());
  // Every transiting body, aspect and natal point: 9 x 5 x 12.
  std::vector<std::string> all = keys(0x3FD, 0x1F, 0xA3FF);
  EXPECT_EQ(all.size(), 540u);
  EXPECT_EQ(all.front(), "Sun Con Sun");
  EXPECT_EQ(all.back(), "Plu Tri Mid");
}

// Of every combination, exactly the enumerated ones are selected.
TEST(BodiesTest, IsSelectedAgreesWithTheEnumeration) {
  std::vector<std::string> selected;
  for (const Combination& c : selected_combinations(0x3FF, 0x1F, 0xA3FF)) {
    if (is_selected(c, 0x1 | 0x10, 0x1 | 0x8, 0x2 | 0x2000)) selected.push_back(c.key());
  }
  EXPECT_EQ(selected, keys(0x1 | 0x10, 0x1 | 0x8, 0x2 | 0x2000));
}

// Columns come clock by clock; a progressed or directed body may be an
// angle, a transiting one never is.
TEST(BodiesTest, ClocksComeInTheirOrder) {
  Selection selection;
  selection.moving[kTransitClock] = 0x1 | 0x2000;  // the Ascendant is no transit
  selection.moving[kProgressedClock] = 0x2 | 0x2000;
  selection.moving[kDirectedClock] = 0x1;
  selection.aspects = 0x1;
  selection.nplanets = 0x1;
  std::vector<std::string> got;
  for (const Combination& c : selected_combinations(selection)) {
    got.push_back(c.key());
    EXPECT_TRUE(is_selected(c, selection)) << c.key();
  }
  EXPECT_EQ(got, (std::vector<std::string>{"Sun Con Sun", "pMoo Con Sun", "pAsc Con Sun",
                                           "dSun Con Sun"}));
  EXPECT_FALSE(is_selected(Combination{10, 0, 0, kTransitClock}, selection));
  EXPECT_FALSE(is_selected(Combination{0, 0, 0, kProgressedClock}, selection));
  // Transits keep the indices they have in a table of transits alone, and no
  // two combinations of any clock share one.
  EXPECT_EQ((Combination{9, 4, 11, kTransitClock}.index()), (9 * 5 + 4) * 12 + 11);
  std::vector<bool> used(kCombinationSlots);
  Selection all;
  for (uint32_t& moving : all.moving) moving = 0xA3FF;
  all.aspects = 0x1F;
  all.nplanets = 0xA3FF;
  std::vector<Combination> every = selected_combinations(all);
  EXPECT_EQ(every.size(), 10u * 5 * 12 + 2 * 12 * 5 * 12);
  for (const Combination& c : every) {
    ASSERT_LT(c.index(), kCombinationSlots);
    EXPECT_FALSE(used[c.index()]) << c.key();
    used[c.index()] = true;
  }
}

TEST(BodiesTest, CodeLookup) {
  EXPECT_EQ(body_row("Moon"), 1);
  EXPECT_EQ(body_row("Midheaven"), 11);
  EXPECT_EQ(body_row("Mo"), -1);
  EXPECT_EQ(body_row("moon"), -1);
  EXPECT_EQ(aspect_row("Sextile"), 3);
  EXPECT_EQ(aspect_row("Trine"), 4);
}

}  // namespace

}  // namespace common
