/*
 * These tests pin down how parse_command_line reads its arguments and reports failures. The table
 * path may come before, between or after the options. Each file option takes its value either as
 * the next argument or after '='. The error text is compared whole, so its wording is part of what
 * callers see. The order in which arguments are read also matters: an error met before -h or
 * --help still fails, and nothing after --version is read. The need for --config is checked only
 * once every argument has been read.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(CommandLineTest, AcceptsTheDocumentedForms) {
  struct Case {
    std::vector<std::string> args;
    // Expected fields; an empty csv or xlsx means that output was not asked for, and an unset
    // report means the default derived from the table.
    std::string table, report, csv, xlsx;
  } cases[] = {
      {{"chart.csv"}, "chart.csv", "chart.html", "", ""},
      {{"chart.csv", "-o", "out.html"}, "chart.csv", "out.html", "", ""},
      {{"-o", "out.html", "chart.csv"}, "chart.csv", "out.html", "", ""},
      {{"chart.csv", "--output=out.html", "--csv", "sum.csv"}, "chart.csv", "out.html", "sum.csv", ""},
      {{"chart.csv", "--csv=sum.csv"}, "chart.csv", "chart.html", "sum.csv", ""},
      {{"chart.csv", "--xlsx", "book.xlsx"}, "chart.csv", "chart.html", "", "book.xlsx"},
      {{"--xlsx=book.xlsx", "chart.csv", "--csv", "s.csv"}, "chart.csv", "chart.html", "s.csv",
       "book.xlsx"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Options> options = parse_command_line(c.args, &error);
    // ASSERT stops at the first case that fails to parse, because the checks below would
    // dereference an empty optional.
    ASSERT_TRUE(options) << c.args[0] << ": " << error;
    EXPECT_EQ(options->table_path, c.table) << error;
    // The argument count is printed only to tell the cases apart when one of them fails.
    EXPECT_EQ(options->report_path, c.report) << c.args.size();
    EXPECT_EQ(options->csv_path, c.csv) << c.args.size();
    EXPECT_EQ(options->xlsx_path, c.xlsx) << c.args.size();
    EXPECT_FALSE(options->help);
  }
}

// The whole message is compared. Duplicates are reported at their second occurrence, even when one
// uses '=' and the other does not, and "no table given" is still reported when the only arguments
// are options.
TEST(CommandLineTest, RejectsWrongArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{}, "no table given"},
      {{"-o", "out.html"}, "no table given"},
      {{"chart.csv", "-o"}, "missing file name after -o"},
      {{"chart.csv", "--csv="}, "empty file name after --csv"},
      {{"chart.csv", "--pdf"}, "unknown option --pdf"},
      {{"a.csv", "b.csv"}, "more than one table given: a.csv and b.csv"},
      {{"a.csv", "-o", "x.html", "-o", "y.html"}, "-o given twice"},
      {{"chart.csv", "--xlsx"}, "missing file name after --xlsx"},
      {{"a.csv", "--xlsx", "x.xlsx", "--xlsx=y.xlsx"}, "--xlsx given twice"},
      {{"a.csv", "--events", "e.csv"}, "--events needs --config RUN.vxc"},
      {{"a.csv", "--ics=e.ics"}, "--ics needs --config RUN.vxc"},
      {{"a.csv", "--config"}, "missing file name after --config"},
      {{"a.csv", "--config", "a.vxc", "--config=b.vxc"}, "--config given twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    // A result with no value must come with exactly the expected one-line reason.
    EXPECT_FALSE(parse_command_line(c.args, &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLineTest, ConfigurationAndTheOutputsItAllows) {
  std::string error;
  // --events comes before --config here, so the rule that --events needs --config is checked after
  // every argument has been read.
  std::optional<Options> options = parse_command_line(
      {"t.csv", "--events", "e.csv", "--config=run.vxc", "--ics", "e.ics"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->config_path, "run.vxc");
  EXPECT_EQ(options->events_path, "e.csv");
  EXPECT_EQ(options->ics_path, "e.ics");
  EXPECT_EQ(options->report_path, "t.html");
  EXPECT_EQ(options->csv_path, "");
}

TEST(CommandLineTest, HelpStopsReadingFurtherArguments) {
  std::string error;
  std::optional<Options> options = parse_command_line({"--pdf", "--help"}, &error);
  // Arguments are read in order, so the unknown --pdf fails before --help is ever reached.
  EXPECT_FALSE(options) << "an unknown option before --help is still an error";
  options = parse_command_line({"chart.csv", "-h"}, &error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->help);
}

TEST(CommandLineTest, HelpAndVersionSpellings) {
  struct Case {
    std::vector<std::string> args;
    bool help;
    bool version;
  } cases[] = {
      {{"-h"}, true, false},
      {{"--help"}, true, false},
      {{"/?"}, true, false},
      {{"--version"}, false, true},
      {{"chart.csv", "--version", "--pdf"}, false, true},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<Options> options = parse_command_line(c.args, &error);
    ASSERT_TRUE(options) << c.args.front() << ": " << error;
    EXPECT_EQ(options->help, c.help) << c.args.front();
    EXPECT_EQ(options->version, c.version) << c.args.front();
  }
}

TEST(CommandLineTest, DefaultReportReplacesTheExtension) {
  EXPECT_EQ(default_report_path("chart.csv"), "chart.html");
  EXPECT_EQ(default_report_path("runs/chart"), "runs/chart.html");
  // Only the last dot of the file name counts; a dot in a folder name is left alone, and a name
  // without any extension just gains ".html".
  EXPECT_EQ(default_report_path("my.runs/chart.v2.csv"), "my.runs/chart.v2.html");
}

}  // namespace
}  // namespace report
