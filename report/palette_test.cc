#include "palette.h"

#include <set>

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(PaletteTest, HundredColumnsGetHundredColours) {
  std::set<std::string> seen;
  for (size_t column = 0; column < 100; ++column) {
    EXPECT_TRUE(seen.insert(ColumnColour(column)).second)
        << "column " << column << " repeats " << ColumnColour(column);
  }
}

TEST(PaletteTest, IsStable) {
  EXPECT_EQ(ColumnColour(0), "#1f77b4");
  EXPECT_EQ(ColumnColour(10), ColumnColour(10));
}

}  // namespace
}  // namespace report
