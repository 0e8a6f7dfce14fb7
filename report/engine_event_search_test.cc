/*
 * Checks the engine's chart identity on a small chart and settings file written to a temporary
 * folder. The identity must be the same string for the absolute path, for spellings with "..", "."
 * and generic separators, and for paths relative to the current folder. It must change once the
 * birth time moves by an hour. The test is skipped when the program was built without the engine.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "event_search.h"

namespace report {
namespace {

namespace fs = std::filesystem;

// The engine's identity of a chart, on the demo's chart file named in the
// ways a configuration may name it.
class ChartIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name make the folder name distinct for each run and each test.
    dir_ = fs::temp_directory_path() /
           ("vx_identity_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers from an earlier run with the same name are removed first.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub");
    write("chart.dat",
          "@0102  ; the demo's chart\n"
          "/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12\n"
          "/zi \"Mira Example\" \"Lindenau\"\n");
    write("settings.dat", "@0102\n-z -1:00\n-z0 0\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const char* name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::optional<std::string> identity_of(const fs::path& chart) const {
    EventQuery query;
    // The pass names the settings file first and then the chart.
    query.pass = {(dir_ / "settings.dat").u8string(), chart.u8string()};
    query.program = "builtin";
    query.span = {1, 1, 2027, 1, 2, 2027};
    std::string error;
    std::optional<std::string> identity = engine_chart_identity()(query, &error);
    EXPECT_TRUE(identity.has_value()) << chart << ": " << error;
    return identity;
  }
  fs::path dir_;
};

TEST_F(ChartIdentityTest, TheSameChartByAnyPathIsTheSame) {
  // Without the engine, engine_chart_identity is empty and calling it would throw.
  if (!engine_chart_identity()) GTEST_SKIP() << "built without the engine";
  const std::optional<std::string> absolute = identity_of(dir_ / "chart.dat");
  ASSERT_TRUE(absolute);
  EXPECT_EQ(*absolute, "natal 574325100 UT, -16366667 W, 48200000 N, mean nodes, night fortune")
      << "14.3.1988 7:45 CET is 6:45 UT; 16E22 48N12";
  for (const fs::path& spelling :
       {dir_ / "sub" / ".." / "chart.dat", dir_ / "." / "chart.dat",
        fs::path((dir_ / "chart.dat").generic_u8string())}) {
    EXPECT_EQ(identity_of(spelling), absolute) << spelling;
  }
  // Relative to the current folder, as a configuration usually names it.
  const fs::path started_in = fs::current_path();
  // The current folder changes for the whole process; it is put back below, before the chart file
  // is rewritten.
  fs::current_path(dir_ / "sub");
  for (const fs::path& spelling : {fs::path("../chart.dat"), fs::path("../sub/../chart.dat")}) {
    EXPECT_EQ(identity_of(spelling), absolute) << spelling;
  }
  fs::current_path(started_in);
  // The same chart an hour later must give a different identity.
  write("chart.dat", "@0102\n/qb Mar 14 1988 8:45am ST -1:00 16E22 48N12\n");
  EXPECT_NE(identity_of(dir_ / "chart.dat"), absolute) << "an hour later";
}

}  // namespace
}  // namespace report
