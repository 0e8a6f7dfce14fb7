/*
 * Tests the report page. One case checks the facts line, HTML and JSON escaping of the table name,
 * three inline scripts with nothing fetched, and the library notice. Other cases check the
 * messages for empty tables and for tables without windows, and the wording of the sampling
 * description.
 */
#include "html_report.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace report {
namespace {

// Renders a page from table text through parse_table, find_windows and sort_by_peak. The name
// contains '<' and '>' so that escaping shows in both the HTML and the data. A text that fails to
// parse gives an empty string.
std::string report_of(const std::string& text) {
  ParseError error;
  std::optional<Table> table = parse_table(text, &error);
  EXPECT_TRUE(table) << error.message;
  if (!table) return "";
  std::vector<Window> windows = find_windows(*table);
  sort_by_peak(&windows);
  return html_report(*table, windows, "chart <1>.csv");
}

TEST(HtmlReportTest, OneFileWithTheTimeMapItsDataAndItsScripts) {
  // Five rows two days apart and three columns. The windows are column 0 on 3.1. and 5.1., and
  // column 1 on 1.1. and again on 7.1., so three in all.
  std::string html = report_of(
      "Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\"tJup Tri nSun\";\n"
      "1.1.2000;0,00;1,00;0,00;\n"
      "3.1.2000;2,00;0,00;0,00;\n"
      "5.1.2000;8,10;0,00;0,00;\n"
      "7.1.2000;0,00;3,00;0,00;\n"
      "9.1.2000;0,00;0,00;0,00;\n");
  EXPECT_NE(html.find("Transit report: chart &lt;1&gt;.csv"), std::string::npos);
  EXPECT_NE(html.find("1.1.2000 to 9.1.2000, 5 sampled days (every 2 days), 3 transits, "
                      "3 windows."),
            std::string::npos);
  EXPECT_NE(html.find("<div id=\"vx-map\">"), std::string::npos);
  EXPECT_NE(html.find("\"name\":\"chart \\u003c1\\u003e.csv\""), std::string::npos)
      << "the data names the table with its < escaped";
  EXPECT_EQ(count_of(html, "<script"), 3u) << "the data, the library and the time map";
  // Equal counts of opening and closing tags show that no embedded text contains "</script>".
  EXPECT_EQ(count_of(html, "</script>"), 3u) << "no script text closes its element early";
  EXPECT_NE(html.find("Licensed to the Apache Software Foundation"), std::string::npos)
      << "the library keeps its notice";
  EXPECT_NE(html.find("window.vxTimeMap"), std::string::npos);
  EXPECT_EQ(html.find("<script src"), std::string::npos) << "nothing is fetched";
  EXPECT_EQ(html.find("<link"), std::string::npos) << "nothing is fetched";
}

// The third case has neither rows nor columns and still reports no sampled days, because rows are
// checked first.
TEST(HtmlReportTest, EmptyTablesSaySo) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"Date;\"tSun Con nMoo\";\n", "a header but no sampled days"},
      {"Date;\n1.1.2000;\n2.1.2000;\n", "sampled days but no transit columns"},
      {"Date;\n", "a header but no sampled days"},
  };
  for (const Case& c : cases) {
    std::string html = report_of(c.text);
    EXPECT_NE(html.find(c.says), std::string::npos) << c.text;
    EXPECT_EQ(count_of(html, "<script"), 0u) << c.text;
    EXPECT_NE(html.find("</html>"), std::string::npos) << c.text;
  }
}

// Powers 0 and -1 are both not above zero, so the table has no window.
TEST(HtmlReportTest, NoWindowsSaysSo) {
  std::string html = report_of(
      "Date;\"tSun Con nMoo\";\n1.1.2000;0,00;\n2.1.2000;-1,00;\n");
  EXPECT_NE(html.find("No transit has a power above zero"), std::string::npos);
  EXPECT_NE(html.find("0 windows."), std::string::npos);
}

TEST(HtmlReportTest, DescribesTheSampling) {
  struct Case {
    const char* rows;
    const char* expected;
  } cases[] = {
      {"1.1.2000;\n", "a single day"},
      {"1.1.2000;\n2.1.2000;\n3.1.2000;\n", "every day"},
      {"1.1.2000;\n8.1.2000;\n15.1.2000;\n", "every 7 days"},
      {"1.1.2000;\n2.1.2000;\n5.1.2000;\n", "at uneven steps"},
  };
  for (const Case& c : cases) {
    ParseError error;
    std::optional<Table> table = parse_table(std::string("Date;\n") + c.rows, &error);
    ASSERT_TRUE(table) << error.message;
    EXPECT_EQ(sampling_description(*table), c.expected) << c.rows;
  }
}

}  // namespace
}  // namespace report
