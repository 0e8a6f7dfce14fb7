/*
 * Checks the text of powers and the cell and title writers against fixed strings.
 */
#include "output_table.h"

#include <string>

#include <gtest/gtest.h>

namespace vantelorix {

namespace {

TEST(OutputTableTest, PowerText) {
  // The cases cover exactly held halves such as 0.125, 0.375 and 2.125, which give 0,12, 0,38 and
  // 2,12. They also cover values that round to zero and lose their minus sign, and very large
  // floats written out in full.
  struct Case {
    float power;
    const char* text;
  } cases[] = {
      {7.5f, "7,50"},       {12.25f, "12,25"},    {-0.5f, "-0,50"},
      {-0.004f, "0,00"},    {0.004f, "0,00"},     {-0.006f, "-0,01"},
      {0.125f, "0,12"},     {0.375f, "0,38"},     {0.005f, "0,00"},
      {2.125f, "2,12"},
      {99.995f, "100,00"},  {0.0f, "0,00"},       {-0.0f, "0,00"},
      {1234567.5f, "1234567,50"}, {-123456.5f, "-123456,50"},
      {3.0e38f, "300000000549775575777803994281145270272,00"},
  };
  for (const Case& c : cases) {
    std::string text;
    append_power_text(c.power, &text);
    EXPECT_EQ(text, c.text) << c.power;
  }
}

TEST(OutputTableTest, CellsAndTitles) {
  // The leading "x" shows that each writer appends to the string rather than replacing it.
  std::string out = "x";
  append_power_cell(7.5f, &out);
  append_column_title(common::Combination{0, 0, 1}, &out);
  // Combination{9, 4, 11} is titled with the first three letters of each name: Pluto, trine and
  // Midheaven.
  append_column_title(common::Combination{9, 4, 11}, &out);
  EXPECT_EQ(out, "x7,50;\"tSun Con nMoo\";\"tPlu Tri nMid\";");
}

}  // namespace

}  // namespace vantelorix
