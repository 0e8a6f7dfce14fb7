#include "run_report.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace report {
namespace {

namespace fs = std::filesystem;

class RunReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vx_run_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path_of(const char* name) const { return (dir_ / name).string(); }
  void write_file(const char* name, const std::string& text) const {
    std::ofstream(path_of(name), std::ios::binary) << text;
  }
  std::string read_back(const char* name) const {
    std::ifstream in(path_of(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A text output with its line ends as LF: on Windows they are CR LF.
  std::string read_text(const char* name) const {
    std::string text = read_back(name);
    for (size_t cr = text.find("\r\n"); cr != std::string::npos; cr = text.find("\r\n", cr))
      text.erase(cr, 1);
    return text;
  }
  int run(const std::vector<std::string>& args) {
    std::string error;
    std::optional<Options> options = parse_command_line(args, &error);
    EXPECT_TRUE(options) << error;
    out_.str("");
    err_.str("");
    return options ? run_report(*options, &real_fs_, out_, err_) : -1;
  }

  fs::path dir_;
  common::RealFileSystem real_fs_;
  std::ostringstream out_, err_;
};

TEST_F(RunReportTest, WritesReportAndSummary) {
  write_file("chart.csv",
        "Date;\"tSun Con nMoo\";\r\n3.1.2000;7,50;\r\n4.1.2000;8,10;\r\n5.1.2000;0,00;\r\n");
  ASSERT_EQ(run({path_of("chart.csv"), "--csv", path_of("sum.csv")}), 0) << err_.str();
  EXPECT_NE(read_back("chart.html").find("<svg class=\"chart overview\""), std::string::npos);
  EXPECT_EQ(read_text("sum.csv"),
            "Transit;First day;Peak day;Peak power;Last day;Sampled days;Cut off;\n"
            "\"tSun Con nMoo\";3.1.2000;4.1.2000;8,10;4.1.2000;2;start;\n");
  EXPECT_EQ(out_.str(), "Report: " + path_of("chart.html") +
                            " (1 window in 1 transit, 3 sampled days)\nSummary: " +
                            path_of("sum.csv") + "\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(RunReportTest, BadTableNamesTheLineAndWritesNothing) {
  write_file("bad.csv", "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n4.1.2000;8.10;\n");
  write_file("old.html", "previous report");
  EXPECT_EQ(run({path_of("bad.csv"), "-o", path_of("old.html"), "--csv", path_of("s.csv")}), 1);
  EXPECT_EQ(err_.str(),
            "vantelorix-report: " + path_of("bad.csv") +
                ":3: expected a power like 7,50 or -0,50 in cell 1 (\"tSun Con "
                "nMoo\"), found \"8.10\"\n"
                "vantelorix-report: this is not a table written by vantelorix; "
                "no report written\n");
  EXPECT_EQ(read_back("old.html"), "previous report");
  EXPECT_FALSE(fs::exists(path_of("s.csv")));
  EXPECT_FALSE(fs::exists(path_of("bad.html")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
      << "no temporary files left behind";
}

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
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

TEST_F(RunReportTest, BadTableLeavesTheOldWorkbook) {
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
const char kDevice[] = "CON";
const int kFilesBesideTheSpecial = 1;
#else
const char kSpecialName[] = "pipe";
const char kDevice[] = "/dev/null";
const int kFilesBesideTheSpecial = 2;
#endif

TEST_F(RunReportTest, RefusesWhatCannotWork) {
  write_file("chart.csv", "Date;\n");
  const std::string special = path_of(kSpecialName);
  const std::string device = kDevice;
  struct Case {
    std::vector<std::string> args;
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
  ASSERT_EQ(mkfifo(special.c_str(), 0600), 0);
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 1) << c.error;
    EXPECT_EQ(err_.str().substr(0, c.error.size()), c.error);
  }
  EXPECT_EQ(read_back("chart.csv"), "Date;\n");
#ifndef _WIN32
  EXPECT_TRUE(fs::is_fifo(special)) << "the FIFO is still a FIFO";
#endif
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
            kFilesBesideTheSpecial)
      << "no report and no temporary file beside the FIFO";
}

TEST_F(RunReportTest, HeaderOnlyTableGivesAReportThatSaysSo) {
  write_file("empty.csv", "Date;\"tSun Con nMoo\";\n");
  ASSERT_EQ(run({path_of("empty.csv")}), 0) << err_.str();
  EXPECT_NE(read_back("empty.html").find("This table is empty"), std::string::npos);
}

}  // namespace
}  // namespace report
