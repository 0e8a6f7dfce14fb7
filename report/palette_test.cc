#include "palette.h"

#include <set>

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(PaletteTest, HundredColumnsGetHundredColours) {
  std::set<std::string> seen;
  for (size_t column = 0; column < 100; ++column) {
    EXPECT_TRUE(seen.insert(column_colour(column)).second)
        << "column " << column << " repeats " << column_colour(column);
  }
}

// A column keeps its colour from one report to the next, so a reader who
// knows a transit by its colour finds it again.
TEST(PaletteTest, IsStable) {
  EXPECT_EQ(column_colour(0), "#1f77b4");
  EXPECT_EQ(column_colour(9), "#bcbd22");
  EXPECT_EQ(column_colour(10), "hsl(20,65%,35%)");
  EXPECT_EQ(column_colour(11), "hsl(157,65%,48%)");
  EXPECT_EQ(column_colour(12), "hsl(294,65%,60%)");
  EXPECT_EQ(column_colour(13), "hsl(71,65%,35%)");
}

}  // namespace
}  // namespace report
