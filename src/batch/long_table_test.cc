/*
 * Checks how a semicolon table with comma decimals becomes long lines of chart, date, transit and
 * power. It covers the optional group and offset columns, text fed whole or in pieces, and the
 * rejection of text that is no table.
 */
#include "long_table.h"

#include <gtest/gtest.h>

#include "chart_dates.h"
#include "table_date.h"

namespace vantelorix {
namespace {

TEST(LongTableTest, ALinePerDayAndTransitWithPower) {
  std::string out;
  std::string error;
  // As the expected output shows, zero and negative powers give no line; "1.1.2027" becomes
  // "2027-01-01" and "12,50" becomes "12.50".
  ASSERT_TRUE(append_long_lines("Date;\"tSun Con nMoo\";\"tMar Squ nSun\";\r\n"
                                "1.1.2027;12,50;0,00;\r\n"
                                "2.1.2027;0,00;101,25;\r\n"
                                "31.12.2027;-0,50;3,00;\r\n",
                                "mira", &out, &error));
  EXPECT_EQ(out,
            "mira;2027-01-01;tSun Con nMoo;12.50\n"
            "mira;2027-01-02;tMar Squ nSun;101.25\n"
            "mira;2027-12-31;tMar Squ nSun;3.00\n");
}

constexpr char kTable[] =
    "Date;\"tSun Con nMoo\";\"tMar Squ nSun\";\r\n"
    "28.2.2000;12,50;0,00;\r\n"
    "1.3.2000;0,00;101,25;\r\n"
    "3.3.2000;7,5;-0,50;\r\n";

TEST(LongTableTest, GroupAndOffsetColumnsAndPiecesOfAnySize) {
  // A layout with both extra columns, as the header checked next shows.
  LongTableLayout layout{true, true};
  EXPECT_EQ(long_table_header(layout), "chart;group;date;offset;transit;power");
  EXPECT_EQ(long_table_header(LongTableLayout{}), kLongTableHeader);
  const std::string expected =
      "a~b;control;2000-02-28;-2;tSun Con nMoo;12.50\n"
      "a~b;control;2000-03-01;0;tMar Squ nSun;101.25\n"
      "a~b;control;2000-03-03;2;tSun Con nMoo;7.50\n";
  // Offsets count days from 2000-03-01; 2000 is a leap year, so 28 February gives -2 and 3 March
  // gives 2.
  long event = common::day_number(Date{1, 3, 2000});
  // Pieces as small as one byte split values, quotes and CRLF ends, yet the output must match the
  // whole-text result; finish() takes what remains.
  for (size_t piece : {1, 2, 7, 64, 4096}) {
    LongTableLines lines(layout, "a~b", "control", event);
    std::string out;
    std::string_view text = kTable;
    for (size_t at = 0; at < text.size(); at += piece)
      ASSERT_TRUE(lines.feed(text.substr(at, piece), &out)) << piece << ": " << lines.error();
    ASSERT_TRUE(lines.finish(&out)) << lines.error();
    EXPECT_EQ(out, expected) << "pieces of " << piece;
  }
}

TEST(LongTableTest, RefusesWhatIsNoTable) {
  std::string out;
  std::string error;
  EXPECT_FALSE(append_long_lines("hello\n", "x", &out, &error));
  // rfind at position 0 tests that the error starts with the line number.
  EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  EXPECT_FALSE(append_long_lines("Date;\"a\";\n1.1.2027;1,00;2,00;\n", "x", &out, &error));
  EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace vantelorix
