/*
 * Checks the chart-file writer's zone and coordinate formatting, its whole output for a sample
 * chart, and which differences same_chart_data ignores.
 */
#include "chart_file.h"

#include <gtest/gtest.h>

namespace vantelorix {
namespace {

TEST(ChartFileTest, WritesTheZoneWestAsAstrologCountsIt) {
  EXPECT_EQ(astrolog_zone(1), "-1:00");
  EXPECT_EQ(astrolog_zone(-5), "5:00");
  EXPECT_EQ(astrolog_zone(5.5), "-5:30");
  EXPECT_EQ(astrolog_zone(0), "0:00");
  // 21 minutes 48 seconds east is 1308 seconds, so the seconds field appears and the sign is
  // minus.
  EXPECT_EQ(astrolog_zone(21 / 60.0 + 48 / 3600.0), "-0:21:48");
}

TEST(ChartFileTest, WritesCoordinatesToTheSecond) {
  EXPECT_EQ(astrolog_degrees(16 + 22 / 60.0, 'E', 'W'), "16E22");
  EXPECT_EQ(astrolog_degrees(16.3667, 'E', 'W'), "16E22");
  // 16.3697 degrees is 58930.9 seconds, rounded to 58931: 16 degrees, 22 minutes, 11 seconds.
  EXPECT_EQ(astrolog_degrees(16.3697, 'E', 'W'), "16E22:11");
  // 74.006 degrees is 266421.6 seconds, rounded to 266422: 74 degrees, 0 minutes, 22 seconds, with
  // the west letter for the negative value.
  EXPECT_EQ(astrolog_degrees(-74.006, 'E', 'W'), "74W00:22");
  EXPECT_EQ(astrolog_degrees(-(33 + 52 / 60.0), 'N', 'S'), "33S52");
  EXPECT_EQ(astrolog_degrees(0, 'N', 'S'), "0N00");
}

TEST(ChartFileTest, WritesTheChartAsTheDemoChartIsWritten) {
  ChartEntry chart;
  chart.id = "mira";
  chart.name = "Mira \"Mimi\" Example";
  chart.place = "Lindenau";
  chart.source = "/data/study/list.csv";
  chart.line = 2;
  chart.birth = BirthData{1988, 3, 14, 7, 45, 0, 1, false, 16 + 22 / 60.0, 48.2};
  // The double quotes in the name come out as single quotes, and zero seconds leave the time as
  // 7:45.
  EXPECT_EQ(astrolog_chart_file(chart),
            "@0102  ; chart mira of list.csv, line 2\n"
            "; -qb MONTH DAY YEAR TIME DST ZONE LONGITUDE LATITUDE, zone in hours west\n"
            "/qb Mar 14 1988 7:45 ST -1:00 16E22 48N12\n"
            "/zi \"Mira 'Mimi' Example\" \"Lindenau\"\n");
  chart.birth = BirthData{1970, 12, 1, 23, 5, 30, -5, true, -74.006, 40.7128};
  // A zone of 5 hours west of UT is written 5:00, with no sign, and 40.7128 degrees rounds to
  // 40N42:46.
  EXPECT_NE(astrolog_chart_file(chart).find("/qb Dec 1 1970 23:05:30 DT 5:00 74W00:22 40N42:46\n"),
            std::string::npos);
}

TEST(ChartFileTest, TheSameChartWhateverTheListSaysInComments) {
  const char* chart =
      "@0102  ; chart mira of list.csv, line 2\n; a comment\n"
      "/qb Mar 14 1988 7:45 ST -1:00 16E22 48N12\n/zi \"Mira; Example\" \"Wien\"\n";
  // The first two cases differ only in comments, CRLF endings, trailing blanks and blank lines;
  // the others change a minute, change the quoted name, drop every line, or add a range comment.
  struct Case {
    const char* other;
    bool same;
  } cases[] = {
      {"@0102  ; chart mira of renamed.csv, line 7\n"
       "/qb Mar 14 1988 7:45 ST -1:00 16E22 48N12\n/zi \"Mira; Example\" \"Wien\"\n",
       true},
      {"@0102\r\n/qb Mar 14 1988 7:45 ST -1:00 16E22 48N12  \r\n\r\n"
       "/zi \"Mira; Example\" \"Wien\" ; moved\r\n",
       true},
      {"@0102\n/qb Mar 14 1988 7:46 ST -1:00 16E22 48N12\n/zi \"Mira; Example\" \"Wien\"\n",
       false},
      // The separator inside a quoted name is no comment.
      {"@0102\n/qb Mar 14 1988 7:45 ST -1:00 16E22 48N12\n/zi \"Mira; Other\" \"Wien\"\n",
       false},
      {"", false},
      // A table's own range is part of what makes it.
      {"@0102\n/qb Mar 14 1988 7:45 ST -1:00 16E22 48N12\n/zi \"Mira; Example\" \"Wien\"\n"
       "; dates 2027-01-01 to 2027-03-02\n",
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(same_chart_data(chart, c.other), c.same) << c.other;
}

TEST(ChartFileTest, AnOwnRangeIsRecordedAndCompared) {
  ChartEntry chart;
  chart.id = "a";
  chart.birth = BirthData{1988, 3, 14, 7, 45, 0, 1, false, 16 + 22 / 60.0, 48.2};
  chart.source = "list.csv";
  std::string plain = astrolog_chart_file(chart);
  std::string ranged = astrolog_chart_file(chart, "2027-01-01 to 2027-03-02");
  // The range is one more line at the end of the plain text.
  EXPECT_EQ(ranged, plain + "; dates 2027-01-01 to 2027-03-02\n");
  EXPECT_FALSE(same_chart_data(plain, ranged));
  EXPECT_FALSE(same_chart_data(ranged, astrolog_chart_file(chart, "2027-01-01 to 2027-03-03")));
  // Only the list's line number changes, and it sits in a stripped comment, so the data stays the
  // same.
  chart.line = 9;
  EXPECT_TRUE(same_chart_data(ranged, astrolog_chart_file(chart, "2027-01-01 to 2027-03-02")));
}

}  // namespace
}  // namespace vantelorix
