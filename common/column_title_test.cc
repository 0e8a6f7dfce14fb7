#include "column_title.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(ColumnTitleTest, WrittenAndReadBack) {
  EXPECT_EQ(column_title(Combination{0, 0, 1}), "tSun Con nMoo");
  EXPECT_EQ(column_title(Combination{9, 4, 11}), "tPlu Tri nMid");
  // Every combination reads back as itself.
  for (const Combination& c : selected_combinations(0x3FF, 0x1F, 0xA3FF)) {
    std::optional<Combination> read = parse_column_title(column_title(c));
    ASSERT_TRUE(read) << c.key();
    EXPECT_EQ(read->index(), c.index()) << c.key();
  }
}

TEST(ColumnTitleTest, OtherTextsNameNoCombination) {
  for (const char* text : {"", "Sun Con Moo", "tSun Con nMoo ", "tSun Con Moo", "tsun Con nMoo",
                           "tSun Conj nMoo", "tAsc Con nMoo", "tSun Con nXyz", "TSun Con nMoo",
                           "tSun-Con nMoo"}) {
    EXPECT_FALSE(parse_column_title(text)) << text;
  }
}

}  // namespace
}  // namespace common
