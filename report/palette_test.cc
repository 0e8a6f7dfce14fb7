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

TEST(PaletteTest, IsStable) {
  EXPECT_EQ(column_colour(0), "#1f77b4");
  EXPECT_EQ(column_colour(10), column_colour(10));
}

}  // namespace
}  // namespace report
