/*
 * Checks that column_title writes the expected title for each clock, and that every selected
 * combination reads back to the same index. It also checks that parse_column_title refuses texts
 * with the wrong length, case, separators, codes or clock letter.
 */
#include "column_title.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(ColumnTitleTest, WrittenAndReadBack) {
  EXPECT_EQ(column_title(Combination{0, 0, 1}), "tSun Con nMoo");
  EXPECT_EQ(column_title(Combination{9, 4, 11}), "tPlu Tri nMid");
  EXPECT_EQ(column_title(Combination{1, 0, 0, kProgressedClock}), "pMoo Con nSun");
  EXPECT_EQ(column_title(Combination{0, 2, 4, kDirectedClock}), "dSun Squ nMar");
  // Every combination of every clock reads back as itself.
  Selection all;
  for (uint32_t& moving : all.moving) moving = 0xA3FF;
  all.aspects = 0x1F;
  all.nplanets = 0xA3FF;
  for (const Combination& c : selected_combinations(all)) {
    std::optional<Combination> read = parse_column_title(column_title(c));
    // key() names the failing combination in the message.
    ASSERT_TRUE(read) << c.key();
    EXPECT_EQ(read->index(), c.index()) << c.key();
  }
}

TEST(ColumnTitleTest, OtherTextsNameNoCombination) {
  // The Moon and the angles move by progression and direction only.
  EXPECT_TRUE(parse_column_title("pAsc Con nMoo"));
  EXPECT_TRUE(parse_column_title("dMid Con nMoo"));
  // "tAsc Con nMoo" is refused because an angle is outside the transit clock's moving rows, while
  // the progressed and directed angles above are read.
  for (const char* text : {"", "Sun Con Moo", "tSun Con nMoo ", "tSun Con Moo", "tsun Con nMoo",
                           "tSun Conj nMoo", "tAsc Con nMoo", "tSun Con nXyz", "TSun Con nMoo",
                           "tSun-Con nMoo", "xSun Con nMoo", "PMoo Con nSun", "pSun Con pMoo",
                           "dXyz Con nSun"}) {
    EXPECT_FALSE(parse_column_title(text)) << text;
  }
}

}  // namespace
}  // namespace common
