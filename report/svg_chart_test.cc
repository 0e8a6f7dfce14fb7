/*
 * Tests for the SVG charts. The overview chart must draw one line and one legend entry per column,
 * escape the titles and draw a zero line. Each transit chart must shade and mark every window of
 * its column, with hollow marks for cut-off peaks. A one-row table must still give finite
 * coordinates, and peak labels that would crowd each other are dropped. `sample` builds the
 * six-day, three-column table that the first two tests share.
 */
#include "svg_chart.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace report {
namespace {

// The second title carries '<' and '&' to test escaping, and the -1,50 on 4.1 puts a value below
// zero. The third column stays at zero throughout. If parsing fails, the test is marked failed and
// an empty Table is returned, so the caller still runs.
Table sample() {
  ParseError error;
  std::optional<Table> table = parse_table(
      "Date;\"tSun Con nMoo\";\"tMar Squ n<A&c>\";\"tJup Tri nSun\";\n"
      "1.1.2000;3,00;0,00;0,00;\n"
      "2.1.2000;0,00;1,00;0,00;\n"
      "3.1.2000;0,00;4,00;0,00;\n"
      "4.1.2000;2,00;-1,50;0,00;\n"
      "5.1.2000;6,00;0,00;0,00;\n"
      "6.1.2000;0,00;0,00;0,00;\n",
      &error);
  EXPECT_TRUE(table) << error.message;
  return table.value_or(Table{});
}

TEST(SvgChartTest, OverviewHasALineAndALegendEntryPerColumn) {
  Table table = sample();
  std::string svg = overview_chart(table);
  // rfind with position 0 only looks at the very start, so this checks that the text starts with
  // the opening tag.
  EXPECT_EQ(svg.rfind("<svg class=\"chart overview\"", 0), 0u) << svg.substr(0, 80);
  // The last six characters must be the closing tag, so nothing trails the chart.
  EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>");
  EXPECT_EQ(count_of(svg, "<polyline"), 3u);
  EXPECT_EQ(count_of(svg, "class=\"legend-item\""), 3u);
  EXPECT_NE(svg.find(">tSun Con nMoo</text>"), std::string::npos);
  EXPECT_NE(svg.find(">tMar Squ n&lt;A&amp;c&gt;</text>"), std::string::npos)
      << "titles are escaped";
  EXPECT_NE(svg.find(">1.1.2000</text>"), std::string::npos) << "a date tick";
  EXPECT_NE(svg.find("class=\"zero\""), std::string::npos)
      << "a zero line, since -1,50 goes below zero";
  EXPECT_EQ(svg.find("<script"), std::string::npos);
}

TEST(SvgChartTest, TransitChartMarksEachPeakAndHollowsCutOffOnes) {
  Table table = sample();
  std::vector<Window> windows = find_windows(table);
  // tSun Con nMoo: 1.1 (cut off at the start) and 4.1 to 5.1 (cut off? no:
  // 6.1 is zero) -> two peaks, one hollow.
  std::string sun = transit_chart(table, 0, windows);
  EXPECT_EQ(sun.rfind("<svg class=\"chart transit\"", 0), 0u);
  // The prefix matches both "peak" and "peak cut", so this counts every peak, while the next line
  // counts only the hollow one. The Sun column 3,0,0,2,6,0 gives a window on row 0 (cut at the
  // start) and one on rows 3 to 4 peaking at 6.
  EXPECT_EQ(count_of(sun, "<circle class=\"peak"), 2u) << "tSun Con nMoo";
  EXPECT_EQ(count_of(sun, "<circle class=\"peak cut\""), 1u) << "tSun Con nMoo";
  EXPECT_EQ(count_of(sun, "<rect class=\"window\""), 2u) << "tSun Con nMoo";
  // The peak's tooltip shows its date and its power with a decimal comma.
  EXPECT_NE(sun.find("Peak 5.1.2000: 6,00"), std::string::npos) << sun;
  EXPECT_EQ(count_of(sun, "<polyline"), 1u);

  std::string jupiter = transit_chart(table, 2, windows);
  // A column with no windows draws no marks but still gets its power line.
  EXPECT_EQ(count_of(jupiter, "<circle"), 0u) << "tJup Tri nSun is zero throughout";
  EXPECT_EQ(count_of(jupiter, "<polyline"), 1u) << "tJup Tri nSun";
}

// With a single date the date axis has no span, so the output is checked for any nan or inf text.
TEST(SvgChartTest, OneRowStillDraws) {
  ParseError error;
  std::optional<Table> table =
      parse_table("Date;\"tSun Con nMoo\";\n3.1.2000;2,00;\n", &error);
  ASSERT_TRUE(table);
  std::string svg = overview_chart(*table);
  EXPECT_EQ(svg.find("nan"), std::string::npos) << svg;
  EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">3.1.2000</text>"), std::string::npos);
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// 2.1 and 4.1 are rows 1 and 3, each a one-day window between zero days. Three circles are drawn,
// but only two labels, and the earlier label wins.
TEST(SvgChartTest, PeakLabelsThatWouldOverlapAreLeftOut) {
  // Peaks on 2.1 and 4.1 of a 100-day range are a few pixels apart; the
  // one on 1.3 is far from both.
  std::string text = "Date;\"tMer Squ nAsc\";\n";
  long first = common::day_number({1, 1, 2000});
  // Day numbers step through 100 consecutive calendar days, so month ends are left to the common
  // date helpers.
  for (long d = first; d < first + 100; ++d) {
    Date date = common::date_from_day_number(d);
    bool peak = date == Date{2, 1, 2000} || date == Date{4, 1, 2000} ||
                date == Date{1, 3, 2000};
    text += common::format_date(date) + (peak ? ";5,00;\n" : ";0,00;\n");
  }
  ParseError error;
  std::optional<Table> table = parse_table(text, &error);
  ASSERT_TRUE(table) << error.message;
  std::string svg = transit_chart(*table, 0, find_windows(*table));
  EXPECT_EQ(count_of(svg, "<circle class=\"peak"), 3u);
  EXPECT_EQ(count_of(svg, "class=\"peak-label\""), 2u);
  EXPECT_NE(svg.find(">2.1.2000</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">4.1.2000</text>"), std::string::npos) << "too close to 2.1";
  EXPECT_NE(svg.find(">1.3.2000</text>"), std::string::npos);
}

}  // namespace
}  // namespace report
