/*
 * Tests for run_report, each run parsed from arguments as the program would be, on a real
 * temporary folder, with a fake event search, a fixed clock and a fake chart identity. A test
 * writes a table (and, in EventReportTest, a configuration, chart and settings file), runs, then
 * checks the exit code, what went to out and err, and the files written. Failed runs are checked
 * to leave every existing output as it was and no temporary file behind, which is why several
 * tests count the folder's entries.
 */
#include "run_report.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "moment.h"
#include "test_text.h"

namespace report {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder, removed again afterwards, so the file counts and existence
// checks see only what that test and its runs made.
class RunReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart; the seed is part of the name as
    // well.
    dir_ = fs::temp_directory_path() /
           ("vx_run_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Cleared first in case a folder of the same name was left from an earlier run, which would
    // upset the entry counts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path_of(const char* name) const { return (dir_ / name).string(); }
  // Binary, so the bytes land as given, CR LF line ends included, as the first test needs.
  void write_file(const char* name, const std::string& text) const {
    std::ofstream(path_of(name), std::ios::binary) << text;
  }
  // Binary too, so outputs are compared byte for byte, and the calendar's CR LF ends can be
  // counted.
  std::string read_back(const char* name) const {
    std::ifstream in(path_of(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A text output with its line ends as LF: on Windows they are CR LF.
  std::string read_text(const char* name) const {
    std::string text = read_back(name);
    // Erasing the CR leaves the LF at position cr, so the next search starts past the pair just
    // handled: "a\r\nb\r\n" becomes "a\nb\n".
    for (size_t cr = text.find("\r\n"); cr != std::string::npos; cr = text.find("\r\n", cr))
      text.erase(cr, 1);
    return text;
  }
  // Returns -1 only when the arguments do not parse, a value run_report never gives, so a bad test
  // setup cannot pass as a refusal with 1.
  int run(const std::vector<std::string>& args) {
    std::string error;
    std::optional<Options> options = parse_command_line(args, &error);
    EXPECT_TRUE(options) << error;
    // Emptied before each run, so tests that run several times check only the latest run's
    // messages.
    out_.str("");
    err_.str("");
    // The three members in order: the search records every query and answers with search_result_,
    // the clock always says 1800000000, and the identity hands back identity_ or, when it is
    // empty, sets an error.
    ReportEnv env{[this](const EventQuery& query) {
                    queries_.push_back(query);
                    return search_result_;
                  },
                  [] { return std::int64_t{1800000000}; },
                  [this](const EventQuery&, std::string* error) -> std::optional<std::string> {
                    // This text is what UidsFollowTheChartNotItsPath expects run_report to pass on
                    // inside its own message.
                    if (!identity_) *error = "no natal chart given";
                    return identity_;
                  }};
    return options ? run_report(*options, &real_fs_, out_, err_, env) : -1;
  }
  // Used to show that failed runs leave no report and no temporary file.
  size_t files_in_dir() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  // The real file system, so staging and replacing outputs happen on disk where the tests can see
  // them.
  common::RealFileSystem real_fs_;
  std::ostringstream out_, err_;
  // What the fake event search was asked and what it answers.
  std::vector<EventQuery> queries_;
  // Empty by default: no events, no error, so runs without a configuration need no setup here.
  transit_engine::EventSearchResult search_result_;
  // What the fake engine says identifies the chart.
  std::optional<std::string> identity_ = std::string("natal 574353900 UT");
};

// Rows in CR LF with comma decimals; the window runs 3.1 to 4.1, peaks at 8,10 and ends at the
// 0,00 row, and since the first row is already in orb it is cut off at the start. The report takes
// the table's name with .html.
TEST_F(RunReportTest, WritesReportAndSummary) {
  write_file("chart.csv",
        "Date;\"tSun Con nMoo\";\r\n3.1.2000;7,50;\r\n4.1.2000;8,10;\r\n5.1.2000;0,00;\r\n");
  ASSERT_EQ(run({path_of("chart.csv"), "--csv", path_of("sum.csv")}), 0) << err_.str();
  EXPECT_NE(read_back("chart.html").find("<div id=\"vx-map\">"), std::string::npos);
  EXPECT_EQ(read_text("sum.csv"),
            "Transit;First day;Peak day;Peak power;Last day;Sampled days;Cut off;\n"
            "\"tSun Con nMoo\";3.1.2000;4.1.2000;8,10;4.1.2000;2;start;\n");
  // Three sampled days are counted for the table, though only two fall in the window.
  EXPECT_EQ(out_.str(), "Report: " + path_of("chart.html") +
                            " (1 window in 1 transit, 3 sampled days)\nSummary: " +
                            path_of("sum.csv") + "\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(RunReportTest, BadTableNamesTheLineAndWritesNothing) {
  write_file("bad.csv", "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n4.1.2000;8.1.0;\n");
  write_file("old.html", "previous report");
  EXPECT_EQ(run({path_of("bad.csv"), "-o", path_of("old.html"), "--csv", path_of("s.csv")}), 1);
  EXPECT_EQ(err_.str(),
            "vantelorix-report: " + path_of("bad.csv") +
                ":3: expected a power like 7,50 or -0,50 in cell 1 (\"tSun Con "
                "nMoo\"), found \"8.1.0\"\n"
                "vantelorix-report: this is not a table written by vantelorix; "
                "no report written\n");
  EXPECT_EQ(read_back("old.html"), "previous report");
  EXPECT_FALSE(fs::exists(path_of("s.csv")));
  EXPECT_FALSE(fs::exists(path_of("bad.html")));
  // Only bad.csv and old.html.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
      << "no temporary files left behind";
}

// A workbook is asked for beside the summary, and the report goes to the default path.
TEST_F(RunReportTest, WritesTheWorkbookWithTheOtherOutputs) {
  write_file("chart.csv", "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n4.1.2000;8,10;\n");
  ASSERT_EQ(run({path_of("chart.csv"), "--csv", path_of("sum.csv"), "--xlsx", path_of("book.xlsx")}), 0)
      << err_.str();
  EXPECT_EQ(out_.str(), "Report: " + path_of("chart.html") +
                            " (1 window in 1 transit, 2 sampled days)\nSummary: " +
                            path_of("sum.csv") + "\nWorkbook: " + path_of("book.xlsx") + "\n");
  EXPECT_EQ(read_back("book.xlsx").substr(0, 2), "PK") << "a zip container";
  EXPECT_EQ(fs::status(path_of("book.xlsx")).permissions(),
            fs::status(path_of("chart.html")).permissions())
      << "readable by whoever may read the other outputs";
  // chart.csv, chart.html, sum.csv and book.xlsx, and nothing else.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(RunReportTest, BadTableLeavesTheOldWorkbook) {
  // The second row repeats the first row's date, which breaks date order.
  write_file("bad.csv", "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n3.1.2000;8,10;\n");
  write_file("old.xlsx", "previous workbook");
  EXPECT_EQ(run({path_of("bad.csv"), "--xlsx", path_of("old.xlsx")}), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: " + path_of("bad.csv") +
                            ":3: expected a date after 3.1.2000 (rows are in date order), "
                            "found 3.1.2000\nvantelorix-report: this is not a table written "
                            "by vantelorix; no report written\n");
  EXPECT_EQ(read_back("old.xlsx"), "previous workbook");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
      << "no report and no temporary files";
}

#ifdef _WIN32
// Windows has no FIFOs in folders, but device names that exist in every one.
const char kSpecialName[] = "nul";
// Device names need no setup and are not entries of the folder.
const char kDevice[] = "CON";
// On Windows the folder holds only chart.csv; elsewhere the FIFO is counted too.
const int kFilesBesideTheSpecial = 1;
#else
const char kSpecialName[] = "pipe";
const char kDevice[] = "/dev/null";
const int kFilesBesideTheSpecial = 2;
#endif

// Every case must end with exit code 1 before any output is made, and the table, named as an
// output in two cases, must keep its bytes.
TEST_F(RunReportTest, RefusesWhatCannotWork) {
  write_file("chart.csv", "Date;\n");
  const std::string special = path_of(kSpecialName);
  const std::string device = kDevice;
  struct Case {
    std::vector<std::string> args;
    // Compared as a prefix of err, so the missing-folder case for -o can leave the rest of its
    // message, which may name a system error, unchecked.
    std::string error;
  } cases[] = {
      {{path_of("missing.csv")}, "vantelorix-report: cannot read " + path_of("missing.csv") + "\n"},
      {{path_of("chart.csv"), "-o", path_of("chart.csv")},
       "vantelorix-report: refusing to write " + path_of("chart.csv") +
           " over the table it is made from\n"},
      {{path_of("chart.csv"), "--csv", path_of("chart.html")},
       "vantelorix-report: the summary and the report cannot both be " +
           path_of("chart.html") + "\n"},
      {{path_of("chart.csv"), "-o", path_of("no/such/folder.html")},
       "vantelorix-report: cannot create "},
      {{path_of("chart.csv"), "-o", special},
       "vantelorix-report: refusing to write " + special +
           ": it exists and is not a regular file\n"},
      {{path_of("chart.csv"), "--csv", device},
       "vantelorix-report: refusing to write " + device +
           ": it exists and is not a regular file\n"},
      {{path_of("chart.csv"), "--xlsx", path_of("chart.csv")},
       "vantelorix-report: refusing to write " + path_of("chart.csv") +
           " over the table it is made from\n"},
      {{path_of("chart.csv"), "--xlsx", path_of("chart.html")},
       "vantelorix-report: the workbook and the report cannot both be " +
           path_of("chart.html") + "\n"},
      {{path_of("chart.csv"), "--csv", path_of("s"), "--xlsx", path_of("s")},
       "vantelorix-report: the workbook and the summary cannot both be " + path_of("s") + "\n"},
      {{path_of("chart.csv"), "--xlsx", path_of("no/such/book.xlsx")},
       "vantelorix-report: cannot create a file beside " + path_of("no/such/book.xlsx") + "\n"},
      {{path_of("chart.csv"), "--xlsx", special},
       "vantelorix-report: refusing to write " + special +
           ": it exists and is not a regular file\n"},
  };
#ifndef _WIN32
  // Made after the cases are built and before any run; a FIFO exists but is not a regular file,
  // and opening one for writing with no reader blocks on POSIX systems.
  ASSERT_EQ(mkfifo(special.c_str(), 0600), 0);
#endif
  // The case's text is printed with a wrong exit code, to tell which case failed.
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 1) << c.error;
    EXPECT_EQ(err_.str().substr(0, c.error.size()), c.error);
  }
  // Two cases named the table as an output; it still holds its one header line.
  EXPECT_EQ(read_back("chart.csv"), "Date;\n");
#ifndef _WIN32
  // Not replaced by a regular file through a rename.
  EXPECT_TRUE(fs::is_fifo(special)) << "the FIFO is still a FIFO";
#endif
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
            kFilesBesideTheSpecial)
      << "no report and no temporary file beside the FIFO";
}

// A header with no rows is not an error; the report says the table is empty.
TEST_F(RunReportTest, HeaderOnlyTableGivesAReportThatSaysSo) {
  write_file("empty.csv", "Date;\"tSun Con nMoo\";\n");
  ASSERT_EQ(run({path_of("empty.csv")}), 0) << err_.str();
  EXPECT_NE(read_back("empty.html").find("This table is empty"), std::string::npos);
}

// A relative path that cannot be read is named with the folder it was
// looked for in; an absolute one names its folder itself.
TEST_F(RunReportTest, ARelativePathThatCannotBeReadIsNamedWithItsFolder) {
  // The folder is entered so relative paths resolve into it, and the old one is kept to go back to
  // before the absolute-path check.
  const fs::path started_in = fs::current_path();
  fs::current_path(dir_);
  // make_preferred gives the separators the path is printed with on Windows.
  const std::string here = fs::current_path().make_preferred().u8string();
  EXPECT_EQ(run({"gone.csv"}), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: cannot read gone.csv (in the folder " + here + ")\n");
  write_file("t.csv", "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n");
  // A missing configuration gives two messages: the failed open, with its folder, and the refusal.
  EXPECT_EQ(run({"t.csv", "--config", "gone.vxc"}), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: cannot open gone.vxc (in the folder " + here + ")\n"
                        "vantelorix-report: cannot read the configuration gone.vxc; no report "
                        "written\n");
  // Restored before the last check, and so that later tests start from the folder they started in.
  fs::current_path(started_in);
  EXPECT_EQ(run({path_of("gone.csv")}), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: cannot read " + path_of("gone.csv") + "\n");
}

// No --config, so the fake search must never be asked, even though a summary is written.
TEST_F(RunReportTest, WithoutAConfigurationNoEventsAreSearched) {
  write_file("chart.csv", "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n");
  ASSERT_EQ(run({path_of("chart.csv"), "--csv", path_of("s.csv")}), 0) << err_.str();
  EXPECT_TRUE(queries_.empty());
}

// A table made with a configuration, and that configuration.
class EventReportTest : public RunReportTest {
 protected:
  // Adds the files a configured run reads: the chart and settings need only exist, and the table
  // covers exactly the configuration's dates with one column for each selected transit.
  void SetUp() override {
    RunReportTest::SetUp();
    write_file("chart.dat", "chart");
    write_file("settings.dat", "settings");
    write_file("table.csv",
               "Date;\"tSun Con nMoo\";\"tSat Squ nSun\";\n"
               "1.1.2027;5,00;0,00;\n2.1.2027;7,00;0,00;\n3.1.2027;0,00;0,00;\n");
    write_file("run.vxc", config_text());
    using transit_engine::EventKind;
    // UT seconds of 0:00 on 1.1.2027: day - 3600 shows in the events file as 2026-12-31T23:00:00Z.
    const std::int64_t day = day_start_seconds(2027, 1, 1);
    // Local moments are UT plus one hour: the exact event at day + 600, 00:10 UT, shows as
    // 01:10:00.
    search_result_.local_offset_hours = 1;
    // Each event gives its UT moment, its kind, the index of its column in the table (0 is tSun
    // Con nMoo, 1 is tSat Squ nSun), its orb and whether the motion is retrograde; six in all, as
    // "(6 events)" reports.
    search_result_.events = {
        {day - 3600, EventKind::kInOrbAtStart, 0, 2.5, false},
        {day + 600, EventKind::kExact, 0, 0, false},
        {day + 7200, EventKind::kEnters, 1, 6, false},
        {day + 8000, EventKind::kStation, 1, 1.5, true},
        {day + 9000, EventKind::kLeaves, 1, 6, true},
        {day + 86400 + 3600, EventKind::kLeaves, 0, 8, false},
    };
  }
  std::string config_text(const std::string& chart_line = "") const {
    return "vantelorix_version_number= 0.91\n"
           "astrolog_commandline= builtin\n" +
           (chart_line.empty() ? "input_data= " + path_of("chart.dat") : chart_line) +
           "\nastrolog_datfile= " + path_of("settings.dat") +
           "\n"
           "natal_sun= 1\nnatal_moo= 1\ntransiting_sun= 1\ntransiting_sat= 1\n"
           "Conjunction= 1\nSquare= 1\n"
           "date_start= 1 1 2027\n"
           "date_end= 3 1 2027\n";
  }
  // Every output at once, so each failure test can check that none of them is written.
  std::vector<std::string> all_outputs() const {
    return {path_of("table.csv"), "--config", path_of("run.vxc"), "-o", path_of("r.html"),
            "--csv", path_of("s.csv"), "--xlsx", path_of("b.xlsx"),
            "--events", path_of("e.csv"), "--ics", path_of("e.ics")};
  }
};

// The query is built from the table's dates and the configuration's files, and made only once per
// run.
TEST_F(EventReportTest, AsksForTheColumnsOverTheTablesDaysWithTheTablePassFiles) {
  ASSERT_EQ(run(all_outputs()), 0) << err_.str();
  ASSERT_EQ(queries_.size(), 1u);
  const EventQuery& q = queries_[0];
  // The settings file first, then the chart, as the table pass reads them.
  EXPECT_EQ(common::table_pass_arguments(q.pass, common::Date{1, 1, 2027}),
            (std::vector<std::string>{"-i", path_of("settings.dat"), "-i", path_of("chart.dat"),
                                      "-T", "1", "1", "2027", "-R"}));
  // The program named by astrolog_commandline=.
  EXPECT_EQ(q.program, "builtin");
  EXPECT_EQ(std::vector<int>({q.span.first_month, q.span.first_day, q.span.first_year,
                              q.span.end_month, q.span.end_day, q.span.end_year}),
            std::vector<int>({1, 1, 2027, 1, 4, 2027}))
      << "from 0:00 of the first date to 0:00 of the day after the last";
  ASSERT_EQ(q.wanted.size(), 2u);
  // The second wanted entry is the table's second transit column, with its names free of the t and
  // n prefixes.
  EXPECT_EQ(q.wanted[1].transiting + q.wanted[1].aspect + q.wanted[1].natal, "SatSquSun");
  EXPECT_EQ(out_.str(), "Report: " + path_of("r.html") +
                            " (2 windows in 2 transits, 3 sampled days)\nSummary: " +
                            path_of("s.csv") + "\nWorkbook: " + path_of("b.xlsx") +
                            "\nEvents: " + path_of("e.csv") + " (6 events)\nCalendar: " +
                            path_of("e.ics") + "\n");
}

// day + 8000 is 02:13:20 UT, shown as 03:13:20 local. Saturn's window opens and closes within
// 1.1.2027 between 03:00 and 03:30, so no sampled day falls in it and its peak cells stay empty.
TEST_F(EventReportTest, WritesTheExactWindowsAndEvents) {
  ASSERT_EQ(run(all_outputs()), 0) << err_.str();
  EXPECT_EQ(read_text("e.csv"),
            "Transit;Event;Moment;UT;Orb;Motion;\n"
            "\"tSun Con nMoo\";in orb at start;1.1.2027 00:00:00;2026-12-31T23:00:00Z;2,5000;"
            "direct;\n"
            "\"tSun Con nMoo\";exact;1.1.2027 01:10:00;2027-01-01T00:10:00Z;0,0000;direct;\n"
            "\"tSat Squ nSun\";enters;1.1.2027 03:00:00;2027-01-01T02:00:00Z;6,0000;direct;\n"
            "\"tSat Squ nSun\";station;1.1.2027 03:13:20;2027-01-01T02:13:20Z;1,5000;"
            "retrograde;\n"
            "\"tSat Squ nSun\";leaves;1.1.2027 03:30:00;2027-01-01T02:30:00Z;6,0000;"
            "retrograde;\n"
            "\"tSun Con nMoo\";leaves;2.1.2027 02:00:00;2027-01-02T01:00:00Z;8,0000;direct;\n");
  EXPECT_EQ(read_text("s.csv"),
            "Transit;Enters;Exact;Stations;Leaves;Peak day;Peak power;Sampled days;Cut off;"
            "Note;\n"
            "\"tSun Con nMoo\";1.1.2027 00:00:00;1.1.2027 01:10:00;;2.1.2027 02:00:00;"
            "2.1.2027;7,00;2;start;;\n"
            "\"tSat Squ nSun\";1.1.2027 03:00:00;;1.1.2027 03:13:20 retrograde;"
            "1.1.2027 03:30:00;;;0;;between sampled days;\n");
  std::string html = read_back("r.html");
  // The offset is the one-hour local offset in seconds.
  EXPECT_NE(html.find("\"exact\":true,\"offset\":3600,"), std::string::npos);
  EXPECT_NE(html.find(",1,700,1,0,1,[500,700],["), std::string::npos)
      << "the Sun's window, cut off at the start, with its sampled days";
  EXPECT_NE(html.find(",4,0,-1,1,1,[],["), std::string::npos)
      << "Saturn's window between sampled days";
  std::string ics = read_back("e.ics");
  // Two calendar events, while the events file holds six rows.
  EXPECT_EQ(count_of(ics, "BEGIN:VEVENT"), 2u);
  // Every LF is preceded by a CR.
  EXPECT_EQ(count_of(ics, "\n"), count_of(ics, "\r\n")) << "CR LF on every system";
  EXPECT_EQ(read_back("b.xlsx").substr(0, 2), "PK");
}

// Each case breaks the configuration another way; none may reach the search or replace the old
// files.
TEST_F(EventReportTest, RefusesAConfigurationThatCannotServeTheTable) {
  write_file("r.html", "old report");
  write_file("e.csv", "old events");
  struct Case {
    std::string config;  // empty: no configuration file at all
    std::string error;
  } cases[] = {
      {"", "vantelorix-report: cannot read the configuration " + path_of("run.vxc") +
               "; no report written\n"},
      {config_text("# no chart"), "vantelorix-report: " + path_of("run.vxc") +
                                      ": names no chart (no input_data= line); no report "
                                      "written\n"},
      {config_text("input_data= " + path_of("gone.dat")),
       "vantelorix-report: " + path_of("run.vxc") + ":3: cannot read the chart " +
           path_of("gone.dat") + "; no report written\n"},
      {config_text() + "astrolog_datfile= " + path_of("none.dat") + "\n",
       "vantelorix-report: " + path_of("run.vxc") + ":13: cannot read the settings file " +
           path_of("none.dat") + "; no report written\n"},
  };
  for (const Case& c : cases) {
    // Removed every time, so the empty case runs with no configuration file at all.
    fs::remove(path_of("run.vxc"));
    if (!c.config.empty()) write_file("run.vxc", c.config);
    EXPECT_EQ(run(all_outputs()), 1) << c.error;
    EXPECT_EQ(err_.str(), c.error) << c.config;
  }
  EXPECT_EQ(read_back("r.html"), "old report");
  EXPECT_EQ(read_back("e.csv"), "old events");
  EXPECT_TRUE(queries_.empty());
}

// Three configurations that could not have made this table: one drops Square, one starts a day
// late, one ends a day early.
TEST_F(EventReportTest, RefusesATableTheConfigurationDidNotMake) {
  write_file("r.html", "old report");
  std::string narrow = config_text();
  // 9 is the length of "Square= 1".
  narrow.replace(narrow.find("Square= 1"), 9, "Square= 0");
  write_file("run.vxc", narrow);
  EXPECT_EQ(run(all_outputs()), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: " + path_of("table.csv") +
                            ":1: the column \"tSat Squ nSun\" is not one that " +
                            path_of("run.vxc") + " selects; no report written\n");

  std::string late = config_text();
  late.replace(late.find("date_start= 1 1 2027"), 20, "date_start= 2 1 2027");
  write_file("run.vxc", late);
  EXPECT_EQ(run(all_outputs()), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: " + path_of("table.csv") +
                            ":2: 1.1.2027 is before the first date of " + path_of("run.vxc") +
                            ":11 (2.1.2027); no report written\n");

  std::string early = config_text();
  early.replace(early.find("date_end= 3 1 2027"), 18, "date_end= 2 1 2027");
  write_file("run.vxc", early);
  EXPECT_EQ(run(all_outputs()), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: " + path_of("table.csv") +
                            ":4: 3.1.2027 is after the last date of " + path_of("run.vxc") +
                            ":12 (2.1.2027); no report written\n");

  EXPECT_EQ(read_back("r.html"), "old report");
  // chart.dat, settings.dat, table.csv, run.vxc and r.html.
  EXPECT_EQ(files_in_dir(), 5u) << "no output and no temporary file";
  EXPECT_TRUE(queries_.empty());
}

// LibreOffice Calc saves the dates as its locale shows them, by default
// with two-digit years: the configuration's dates say the century.
TEST_F(EventReportTest, TwoDigitYearsAreReadWithinTheConfigurationsDates) {
  // Quoted header, no closing semicolons, whole-number powers and two-digit years, read within the
  // configuration's 2027 dates.
  write_file("table.csv",
             "\"Date\";\"tSun Con nMoo\";\"tSat Squ nSun\"\n"
             "01.01.27;5;0\n02.01.27;7;0\n03.01.27;0;0\n");
  ASSERT_EQ(run(all_outputs()), 0) << err_.str();
  ASSERT_EQ(queries_.size(), 1u);
  EXPECT_EQ(queries_[0].span.first_year, 2027);

  write_file("r.html", "old report");
  // Without --config the two-digit years cannot be placed, and the run is refused with a hint.
  EXPECT_EQ(run({path_of("table.csv"), "-o", path_of("r.html")}), 1);
  EXPECT_EQ(err_.str(),
            "vantelorix-report: " + path_of("table.csv") +
                ":2: expected a date with a four-digit year, found \"01.01.27\": a two-digit "
                "year could be in any century; save the dates with four-digit years\n"
                "vantelorix-report: or name the configuration the table was made with, "
                "--config RUN.vxc, to read them within its dates; no report written\n");
  EXPECT_EQ(read_back("r.html"), "old report");

  std::string later = config_text();
  // From 2027 to 2127 the year 27 fits both 2027 and 2127, so the date is refused as ambiguous.
  later.replace(later.find("date_end= 3 1 2027"), 18, "date_end= 3 1 2127");
  write_file("run.vxc", later);
  EXPECT_EQ(run(all_outputs()), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: " + path_of("table.csv") +
                            ":2: the date \"01.01.27\" has a two-digit year, which lies within "
                            "the dates of " + path_of("run.vxc") +
                            " (1.1.2027 to 3.1.2127) in more than one century; save the dates "
                            "with four-digit years\n"
                            "vantelorix-report: no report written\n");
}

// The calendar's UIDs follow the chart's data, not how its path is written.
TEST_F(EventReportTest, UidsFollowTheChartNotItsPath) {
  // Gathers each UID line up to its CR, one per line.
  auto uids = [this] {
    std::string ics = read_back("e.ics"), found;
    for (size_t at = ics.find("UID:"); at != std::string::npos; at = ics.find("UID:", at + 1))
      found += ics.substr(at, ics.find('\r', at) - at) + "\n";
    return found;
  };
  ASSERT_EQ(run(all_outputs()), 0) << err_.str();
  const std::string first = uids();
  EXPECT_EQ(count_of(first, "UID:"), 2u);
  fs::create_directories(dir_ / "sub");
  // The same chart.dat by way of sub/..; the fake identity ignores the path, so equal UIDs show
  // they come from the identity and not from the path's spelling.
  write_file("run.vxc", config_text("input_data= " + (dir_ / "sub" / ".." / "chart.dat").string()));
  ASSERT_EQ(run(all_outputs()), 0) << err_.str();
  EXPECT_EQ(uids(), first) << "the same chart by another path";

  // Another identity string must change the UIDs.
  identity_ = "natal 574357500 UT";
  ASSERT_EQ(run(all_outputs()), 0) << err_.str();
  EXPECT_NE(uids(), first) << "another birth moment";

  write_file("r.html", "old report");
  // With no identity the run fails, passing on the identity's error, and the old report stays.
  identity_.reset();
  EXPECT_EQ(run(all_outputs()), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: cannot compute the events of " + path_of("run.vxc") +
                            ": no natal chart given; no report written\n");
  EXPECT_EQ(read_back("r.html"), "old report");
}

// The search's warnings are printed first, each with the program's prefix, then its error inside
// the refusal.
TEST_F(EventReportTest, AFailedSearchReplacesNothing) {
  write_file("r.html", "old report");
  search_result_.exit_code = 1;
  search_result_.error = "cannot open the chart";
  search_result_.warnings = {"astrolog.as:2: unknown switch -Zz"};
  EXPECT_EQ(run(all_outputs()), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: astrolog.as:2: unknown switch -Zz\n"
                        "vantelorix-report: cannot compute the events of " +
                            path_of("run.vxc") +
                            ": cannot open the chart; no report written\n");
  EXPECT_EQ(read_back("r.html"), "old report");
  // The five input files; nothing staged is left.
  EXPECT_EQ(files_in_dir(), 5u);
}

// With no rows there are no dates to search, yet the events file and summary are written with
// their headers alone.
TEST_F(EventReportTest, ATableWithoutRowsHasNoEventsToSearch) {
  write_file("table.csv", "Date;\"tSun Con nMoo\";\n");
  ASSERT_EQ(run(all_outputs()), 0) << err_.str();
  EXPECT_TRUE(queries_.empty());
  EXPECT_EQ(read_text("e.csv"), "Transit;Event;Moment;UT;Orb;Motion;\n");
  EXPECT_EQ(read_text("s.csv"),
            "Transit;Enters;Exact;Stations;Leaves;Peak day;Peak power;Sampled days;Cut off;"
            "Note;\n");
  EXPECT_NE(read_back("r.html").find("This table is empty"), std::string::npos);
}

// The same path for events and calendar is refused before the table or configuration is read, so
// no query is made.
TEST_F(EventReportTest, OutputsOnOneFileAreRefusedBeforeAnythingIsRead) {
  std::vector<std::string> args = {path_of("table.csv"), "--config", path_of("run.vxc"),
                                   "--events", path_of("x"), "--ics", path_of("x")};
  EXPECT_EQ(run(args), 1);
  EXPECT_EQ(err_.str(), "vantelorix-report: the calendar and the events file cannot both be " +
                            path_of("x") + "\n");
  EXPECT_TRUE(queries_.empty());
}

}  // namespace
}  // namespace report
