/*
 * Checks the summary text end to end: it parses a table text, finds and sorts its windows, and
 * compares the whole output. It also checks the cut-off names and the empty case.
 */
#include "summary_csv.h"

#include <gtest/gtest.h>

namespace report {
namespace {

// The summary of the windows of a table given as text.
std::string summary_of(const char* table_text) {
  ParseError error;
  std::optional<Table> table = parse_table(table_text, &error);
  EXPECT_TRUE(table) << error.message;
  // Returns early so that *table is never read when parsing failed.
  if (!table) return "";
  std::vector<Window> windows = find_windows(*table);
  sort_by_peak(&windows);
  return summary_csv(*table, windows);
}

TEST(SummaryCsvTest, WritesOneLinePerWindowInTheTableConventions) {
  // tMar Squ nAsc is in force only on the first row, so it is cut at the start. tSun Con nMoo ends
  // with 0,00 on 7.1.2000, so it is not cut, and its two sampled days are 3.1 and 5.1. The
  // expected lines come in order of peak day, not of column.
  EXPECT_EQ(summary_of("Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\n"
                       "1.1.2000;0,00;1,25;\n"
                       "3.1.2000;7,50;0,00;\n"
                       "5.1.2000;8,10;0,00;\n"
                       "7.1.2000;0,00;0,00;\n"),
            "Transit;First day;Peak day;Peak power;Last day;Sampled days;Cut off;\n"
            "\"tMar Squ nAsc\";1.1.2000;1.1.2000;1,25;1.1.2000;1;start;\n"
            "\"tSun Con nMoo\";3.1.2000;5.1.2000;8,10;5.1.2000;2;;\n");
}

TEST(SummaryCsvTest, WritesPowersAsTheTableDoes) {
  // vantelorix writes 0.125 as "0,12" and 2.125 as "2,12" (printf's
  // rounding of the binary value); so does the summary.
  EXPECT_EQ(summary_of("Date;\"tSun Con nMoo\";\"tMar Squ nAsc\";\n"
                       "1.1.2000;0,125;0,00;\n"
                       "2.1.2000;0,00;2,125;\n"),
            "Transit;First day;Peak day;Peak power;Last day;Sampled days;Cut off;\n"
            "\"tSun Con nMoo\";1.1.2000;1.1.2000;0,12;1.1.2000;1;start;\n"
            "\"tMar Squ nAsc\";2.1.2000;2.1.2000;2,12;2.1.2000;1;end;\n");
}

TEST(SummaryCsvTest, NamesEachKindOfCutOff) {
  struct Case {
    bool start, end;
    const char* name;
  } cases[] = {{false, false, ""}, {true, false, "start"}, {false, true, "end"},
               {true, true, "both"}};
  for (const Case& c : cases) {
    Window w;
    w.cut_at_start = c.start;
    w.cut_at_end = c.end;
    EXPECT_STREQ(cut_off_name(w), c.name) << c.start << c.end;
  }
}

TEST(SummaryCsvTest, NoWindowsGivesTheHeaderAlone) {
  // With no windows the table is never read, so an empty Table is enough.
  EXPECT_EQ(summary_csv(Table{}, {}),
            "Transit;First day;Peak day;Peak power;Last day;Sampled days;Cut off;\n");
}

}  // namespace
}  // namespace report
