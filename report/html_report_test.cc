#include "html_report.h"

#include <gtest/gtest.h>

#include "test_text.h"

namespace report {
namespace {

std::string report_of(const std::string& text) {
  ParseError error;
  std::optional<Table> table = parse_table(text, &error);
  EXPECT_TRUE(table) << error.message;
  if (!table) return "";
  std::vector<Window> windows = find_windows(*table);
  sort_by_peak(&windows);
  return html_report(*table, windows, "chart <1>.csv");
}

TEST(HtmlReportTest, ListsWindowsByPeakDateAndDrawsAChartPerColumn) {
  std::string html = report_of(
      "Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\"tJup Tri nSun\";\n"
      "1.1.2000;0,00;1,00;0,00;\n"
      "3.1.2000;2,00;0,00;0,00;\n"
      "5.1.2000;8,10;0,00;0,00;\n"
      "7.1.2000;0,00;3,00;0,00;\n"
      "9.1.2000;0,00;0,00;0,00;\n");
  EXPECT_EQ(count_of(html, "<tr class=\"window"), 3u);
  EXPECT_EQ(count_of(html, "<svg class=\"chart overview\""), 1u);
  EXPECT_EQ(count_of(html, "<svg class=\"chart transit\""), 3u);
  size_t mars_first = html.find("tMar Squ nAsc</td><td>1.1.2000");
  size_t sun = html.find("tSun Con nMoo</td><td>3.1.2000</td><td>5.1.2000</td><td class=\"num\">8,10</td><td>5.1.2000</td><td class=\"num\">2</td>");
  size_t mars_second = html.find("tMar Squ nAsc</td><td>7.1.2000");
  ASSERT_NE(mars_first, std::string::npos) << html;
  ASSERT_NE(sun, std::string::npos) << html;
  ASSERT_NE(mars_second, std::string::npos) << html;
  EXPECT_LT(mars_first, sun) << "peak 1.1 before peak 5.1";
  EXPECT_LT(sun, mars_second) << "peak 5.1 before peak 7.1";
  EXPECT_NE(html.find("began before the table"), std::string::npos);
  EXPECT_NE(html.find("every 2 days"), std::string::npos);
  EXPECT_NE(html.find("Transit report: chart &lt;1&gt;.csv"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http:"), html.find("http://www.w3.org/2000/svg"))
      << "nothing is fetched; only the SVG namespace names a URL";
  EXPECT_EQ(html.find("https:"), std::string::npos);
}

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
    EXPECT_EQ(count_of(html, "<svg"), 0u) << c.text;
    EXPECT_NE(html.find("</html>"), std::string::npos) << c.text;
  }
}

TEST(HtmlReportTest, NoWindowsSaysSoAndStillDrawsTheCurves) {
  std::string html = report_of(
      "Date;\"tSun Con nMoo\";\n1.1.2000;0,00;\n2.1.2000;-1,00;\n");
  EXPECT_NE(html.find("No transit has a power above zero"), std::string::npos);
  EXPECT_EQ(count_of(html, "<svg class=\"chart"), 2u);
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
