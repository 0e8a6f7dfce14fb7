#include "run_report.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Read(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int Run(const std::vector<std::string>& args) {
    std::string error;
    std::optional<Options> options = ParseCommandLine(args, &error);
    EXPECT_TRUE(options) << error;
    out_.str("");
    err_.str("");
    return options ? RunReport(*options, out_, err_) : -1;
  }

  fs::path dir_;
  std::ostringstream out_, err_;
};

TEST_F(RunReportTest, WritesReportAndSummary) {
  Write("chart.csv",
        "Date;\"tSun Con nMoo\";\r\n3.1.2000;7,50;\r\n4.1.2000;8,10;\r\n5.1.2000;0,00;\r\n");
  ASSERT_EQ(Run({Path("chart.csv"), "--csv", Path("sum.csv")}), 0) << err_.str();
  EXPECT_NE(Read("chart.html").find("<svg class=\"chart overview\""), std::string::npos);
  EXPECT_EQ(Read("sum.csv"),
            "Transit;First day;Peak day;Peak power;Last day;Sampled days;Cut off;\n"
            "\"tSun Con nMoo\";3.1.2000;4.1.2000;8,10;4.1.2000;2;start;\n");
  EXPECT_EQ(out_.str(), "Report: " + Path("chart.html") +
                            " (1 window in 1 transit, 3 sampled days)\nSummary: " +
                            Path("sum.csv") + "\n");
  EXPECT_EQ(err_.str(), "");
}

TEST_F(RunReportTest, BadTableNamesTheLineAndWritesNothing) {
  Write("bad.csv", "Date;\"tSun Con nMoo\";\n3.1.2000;7,50;\n4.1.2000;8.10;\n");
  Write("old.html", "previous report");
  EXPECT_EQ(Run({Path("bad.csv"), "-o", Path("old.html"), "--csv", Path("s.csv")}), 1);
  EXPECT_EQ(err_.str(),
            "vantelorix-report: " + Path("bad.csv") +
                ":3: expected a power like 7,50 or -0,50 in cell 1 (\"tSun Con "
                "nMoo\"), found \"8.10\"\n"
                "vantelorix-report: this is not a table written by vantelorix; "
                "no report written\n");
  EXPECT_EQ(Read("old.html"), "previous report");
  EXPECT_FALSE(fs::exists(Path("s.csv")));
  EXPECT_FALSE(fs::exists(Path("bad.html")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
      << "no temporary files left behind";
}

TEST_F(RunReportTest, RefusesWhatCannotWork) {
  Write("chart.csv", "Date;\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{Path("missing.csv")}, "vantelorix-report: cannot read " + Path("missing.csv") + "\n"},
      {{Path("chart.csv"), "-o", Path("chart.csv")},
       "vantelorix-report: refusing to write " + Path("chart.csv") +
           " over the table it is made from\n"},
      {{Path("chart.csv"), "--csv", Path("chart.html")},
       "vantelorix-report: the report and the summary cannot both be " +
           Path("chart.html") + "\n"},
      {{Path("chart.csv"), "-o", Path("no/such/folder.html")},
       "vantelorix-report: cannot create "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), 1) << c.error;
    EXPECT_EQ(err_.str().substr(0, c.error.size()), c.error);
  }
  EXPECT_EQ(Read("chart.csv"), "Date;\n");
}

TEST_F(RunReportTest, HeaderOnlyTableGivesAReportThatSaysSo) {
  Write("empty.csv", "Date;\"tSun Con nMoo\";\n");
  ASSERT_EQ(Run({Path("empty.csv")}), 0) << err_.str();
  EXPECT_NE(Read("empty.html").find("This table is empty"), std::string::npos);
}

}  // namespace
}  // namespace report
