// End to end with several engine runs at a time: console and table must be
// the same as with one run at a time, which a comparison between runs says
// better than a folder of fixed expectations. The runs start from the
// inputs of the case smart_mode_run.
#include <cstdio>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "case_runner.h"
#include "test_support.h"

namespace {

std::string transit_line(int rank, const char* tp, const char* np, const char* power) {
  char line[200];
  snprintf(line, sizeof line, "%3d: trans %7s (Aqu) Con natal (Cap) %-9s - app 0:32' - power: %6s\n",
           rank, tp, np, power);
  return line;
}

class ParallelEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_case_inputs(std::string(VANTELORIX_CASES_DIR) + "/smart_mode_run", dir);
    install_fake_engine(dir);
    config = dir.read("run.vxc");
  }

  // Console and table of a run with `n` runs at a time; the key's own echo
  // line is taken out of the console.
  std::pair<std::string, std::string> run_with(unsigned n, const std::string& smart) {
    std::string text = config;
    const std::string key = "smart_mode= 1\n";
    text.replace(text.find(key), key.size(), "smart_mode= " + smart + "\n");
    dir.write("run.vxc", text + "date_end= 12 2 2000\nparallel_runs= " + std::to_string(n) + "\n");
    ProcessResult r = run_vantelorix(dir, {"run.vxc"});
    std::string echo = "Parallel runs: " + std::to_string(n) + "\n";
    size_t at = r.output.find(echo);
    EXPECT_NE(at, std::string::npos) << n;
    if (at != std::string::npos) r.output.erase(at, echo.size());
    std::string table = dir.exists("table.csv") ? dir.read("table.csv") : "(none)";
    return {r.output + "exit " + std::to_string(r.exit_code), table};
  }

  TempDir dir;
  std::string config;
};

TEST_F(ParallelEndToEnd, SameConsoleAndTableForAnyNumberOfRuns) {
  for (int day = 2; day <= 11; ++day) {
    dir.write("listings/" + std::to_string(day) + ".2.2000.txt",
              transit_line(1, "Sun", day % 3 ? "Sun" : "Moon", "6.00") +
                  transit_line(2, "Mars", "Sun", day % 2 ? "1.25" : "8.50"));
  }
  for (const char* smart : {"1", "0"}) {
    std::remove(dir.file("table.csv").c_str());
    auto one = run_with(1, smart);
    EXPECT_NE(one.first.find("Done."), std::string::npos) << one.first;
    for (unsigned n : {2u, 5u}) {
      std::remove(dir.file("table.csv").c_str());
      auto many = run_with(n, smart);
      EXPECT_EQ(many.first, one.first) << n << " smart " << smart;
      EXPECT_EQ(many.second, one.second) << n << " smart " << smart;
    }
  }
  // Each slot writes a listing of its own beside the configured one.
  EXPECT_TRUE(dir.exists("out-5.txt"));
}

TEST_F(ParallelEndToEnd, FailureOnADayStopsAsWithOneRun) {
  for (int day = 3; day <= 11; ++day) {
    dir.write("listings/" + std::to_string(day) + ".2.2000.txt", transit_line(1, "Sun", "Sun", "6.00"));
  }
  // 2.2.2000 gets no listing.
  dir.write("table.csv", "earlier work\n");
  auto one = run_with(1, "1");
  EXPECT_NE(one.first.find("An error occured when I tried to open the Astrolog output file."),
            std::string::npos);
  for (unsigned n : {2u, 5u}) {
    dir.write("table.csv", "earlier work\n");
    auto many = run_with(n, "1");
    EXPECT_EQ(many.first, one.first) << n;
    EXPECT_EQ(dir.read("table.csv"), "earlier work\n") << n;
  }
}

}  // namespace
