// End-to-end: the built vantelorix in a temporary folder, with the fake
// engine standing in for Astrolog. Console, exit code, table and the
// engine's recorded command lines are compared byte for byte.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support.h"

namespace {

const std::string kBanner = "\nVANTELORIX 0.9.1\n(Moon-bug fixed version)\n\n";
const std::string kScale =
    "\n          0%.........25%.........50%.........75%........100%\nProgress: ";

std::string marks(int n) { return std::string(static_cast<size_t>(n), '#'); }

std::string transit_line(int rank, const char* tp, const char* asp, const char* np,
                         const char* power) {
  char line[200];
  snprintf(line, sizeof line, "%3d: trans %7s (Aqu) %s natal (Cap) %-9s - app 0:32' - power: %6s\n",
           rank, tp, asp, np, power);
  return line;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    install_fake_engine(dir);
  }

  // The configuration of the usual run; `extra` lines come last.
  std::string config(const std::string& smart, const std::string& extra = "") {
    return "# test run\n"
           "vantelorix_version_number= 0.91\n"
           "astrolog_commandline= engine\n"
           "input_data= chart.dat\n"
           "astrolog_datfile= astrolog.dat\n"
           "astrolog_output= out.txt\n"
           "vantelorix_output= table.csv\n"
           "smart_mode= " + smart + "\n"
           "smart_mode_power_threshold= 5.0\n"
           "natal_sun= 1\n"
           "natal_moo= 1\n"
           "transiting_sun= 1\n"
           "transiting_mar= 1\n"
           "Conjunction= 1\n"
           "time_interval= 1\n"
           "date_start= 30 1 2000\n"
           "date_end= 2 2 2000\n" + extra;
  }

  std::string echo(const std::string& smart) {
    return "Configfile run.vxc claims to be version 0.91. Fine.\n"
           "Commandline: engine\n"
           "Input_data: chart.dat\n"
           "Astrolog Datfile: astrolog.dat\n"
           "Astrolog output: out.txt\n"
           "Vantelorix output: table.csv\n"
           "Smart mode setting: " + smart + ".     "
           "Threshold is set to 5.00\n\n"
           "N sun    : 1   N moon  : 1   T sun    : 1   T mars : 1\n"
           "Conjunct.: 1   Interval is 1       Checking from  30.1.2000  to  2.2.2000\n"
           "\nCalculating number of astrolog tables I will need to read...";
  }

  void write_three_days() {
    dir.write("listings/30.1.2000.txt",
              "Heading of the chart\n\n" + transit_line(1, "Sun", "Con", "Sun", "7.50") +
                  transit_line(2, "Mars", "Con", "Moon", "3.00"));
    dir.write("listings/31.1.2000.txt", transit_line(1, "Sun", "Con", "Sun", "12.25") +
                                            transit_line(2, "Mars", "Con", "Moon", "4.99"));
    dir.write("listings/1.2.2000.txt", transit_line(1, "Mars", "Con", "Moon", "5.00"));
  }

  ProcessResult run(const std::string& input = "") {
    return run_process(dir.path(), {VANTELORIX_BINARY, "run.vxc"}, input);
  }

  std::string command(const char* first, const char* second, const char* date,
                      const char* listing = "out.txt") {
    return std::string("engine -i ") + first + " -i " + second + " -T " + date + " -R -os " +
           listing + "\n";
  }

  TempDir dir;
};

TEST_F(EndToEnd, SmartModeRun) {
  write_three_days();
  dir.write("run.vxc", config("1"));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, kBanner + echo("1") + "3\n" + "Compiling list of relevant transits ..." +
                          kScale + marks(16) + marks(17) + marks(17) +
                          "\nFound 2 relevant transits.\n" +
                          "\nCreating and processing astrolog output..." + kScale + marks(50) +
                          "\nDone.\a\n");
  // The threshold 5.0 is met exactly by Mars on the last day.
  EXPECT_EQ(dir.read("table.csv"),
            "Date;\"tSun Con nSun\";\"tMar Con nMoo\";\n"
            "30.1.2000;7,50;3,00;\n"
            "31.1.2000;12,25;4,99;\n"
            "1.2.2000;0,00;5,00;\n");
  EXPECT_EQ(dir.read("engine.log"),
            command("chart.dat", "astrolog.dat", "1 30 2000") +
                command("chart.dat", "astrolog.dat", "1 31 2000") +
                command("chart.dat", "astrolog.dat", "2 1 2000") +
                command("astrolog.dat", "chart.dat", "1 30 2000") +
                command("astrolog.dat", "chart.dat", "1 31 2000") +
                command("astrolog.dat", "chart.dat", "2 1 2000"));
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"astrolog.dat", "chart.dat", "engine",
                                                  "engine.log", "listings", "out.txt", "run.vxc",
                                                  "table.csv"}));
}

TEST_F(EndToEnd, SmartModeOffWritesEveryCombination) {
  write_three_days();
  dir.write("run.vxc", config("0"));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.output, kBanner + echo("0") + "3\n" + "\nCreating and processing astrolog output..." +
                          kScale + marks(50) + "\nDone.\a\n");
  EXPECT_EQ(dir.read("table.csv"),
            "Date;\"tSun Con nSun\";\"tSun Con nMoo\";\"tMar Con nSun\";\"tMar Con nMoo\";\n"
            "30.1.2000;7,50;0,00;0,00;3,00;\n"
            "31.1.2000;12,25;0,00;0,00;4,99;\n"
            "1.2.2000;0,00;0,00;0,00;5,00;\n");
  EXPECT_EQ(dir.read("engine.log"), command("astrolog.dat", "chart.dat", "1 30 2000") +
                                        command("astrolog.dat", "chart.dat", "1 31 2000") +
                                        command("astrolog.dat", "chart.dat", "2 1 2000"));
}

TEST_F(EndToEnd, NoRelevantTransitKeepsTheEarlierTable) {
  dir.write("listings/default.txt", transit_line(1, "Sun", "Con", "Sun", "4.00"));
  dir.write("table.csv", "earlier work\n");
  dir.write("run.vxc", config("1"));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, kBanner + echo("1") + "3\n" + "Compiling list of relevant transits ..." +
                          kScale + marks(50) +
                          "\n\nProgram execution terminated: No relevant transits found!\a\n");
  EXPECT_EQ(dir.read("table.csv"), "earlier work\n");
  EXPECT_FALSE(dir.exists("table.csv.tmp"));
  for (const std::string& name : dir.list()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(EndToEnd, ErrorPauseAfterFailure) {
  dir.write("listings/default.txt", transit_line(1, "Sun", "Con", "Sun", "4.00"));
  dir.write("run.vxc", "wait_after_errors= 1\n" + config("1"));
  ProcessResult r = run("\n");
  EXPECT_EQ(r.exit_code, 1);
  const std::string ending =
      "\n\nProgram execution terminated: No relevant transits found!\a\n<RETURN> to continue...\n";
  EXPECT_EQ(r.output.substr(r.output.size() - ending.size()), ending);
}

TEST_F(EndToEnd, EndPauseAfterDone) {
  write_three_days();
  dir.write("run.vxc", config("0", "wait_after_end= 1\n"));
  ProcessResult r = run("\n");
  EXPECT_EQ(r.exit_code, 0);
  const std::string ending = "\nDone.\a\n<RETURN> to continue...\n";
  EXPECT_EQ(r.output.substr(r.output.size() - ending.size()), ending);
}

TEST_F(EndToEnd, MissingListingFailsInsteadOfReadingAStaleOne) {
  // A listing left from an earlier run stands where the engine writes none.
  dir.write("out.txt", transit_line(1, "Sun", "Con", "Sun", "9.00"));
  dir.write("listings/30.1.2000.txt", transit_line(1, "Sun", "Con", "Sun", "7.50"));
  dir.write("table.csv", "earlier work\n");
  dir.write("run.vxc", config("0"));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.output, kBanner + echo("0") + "3\n" + "\nCreating and processing astrolog output..." +
                          kScale + marks(16) +
                          "\nAn error occured when I tried to open the Astrolog output file.\n"
                          "Please check filename and path.\n");
  EXPECT_EQ(dir.read("table.csv"), "earlier work\n");
}

TEST_F(EndToEnd, ArgumentErrorsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{}, "\nVantelorix error: wrong number of arguments.\nUse --help to get a short online help\n\n"},
      {{"a.vxc", "b.vxc"},
       "\nVantelorix error: wrong number of arguments.\nUse --help to get a short online help\n\n"},
      {{"--help"},
       "\nSyntax:\nvantelorix file.vxc\nwhere file.vxc is the vantelorix config file you want to "
       "use.\n\n"},
      {{"missing.vxc"},
       "\nAn error occured when I tried to open the configuration file: missing.vxc\nUse "
       "'--help' for online help.\n\n"},
      {{"listings"},
       "\nAn error occured when I tried to open the configuration file: listings\nUse "
       "'--help' for online help.\n\n"},
  };
  dir.write("listings/x", "");
  for (const Case& c : cases) {
    std::vector<std::string> argv = {VANTELORIX_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProcessResult r = run_process(dir.path(), argv, "");
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.exit_code, 1) << label;
    EXPECT_EQ(r.output, kBanner + c.output) << label;
  }
}

TEST_F(EndToEnd, CommandlineThatCannotStart) {
  dir.write("not-a-program", "plain text\n");
  dir.write("run.vxc", config("0", "astrolog_commandline= not-a-program\n"));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.output.find("\nCreating and processing astrolog output...\nError: Could not start "
                          "Astrolog: not-a-program\n   "),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(dir.exists("table.csv"));
}

TEST_F(EndToEnd, EmptyRangeWithSmartModeOffWritesOnlyTheHeader) {
  dir.write("run.vxc", config("0", "date_end= 30 1 2000\n"));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("to read...0\n\nCreating and processing astrolog output...\nDone.\a\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(dir.read("table.csv"),
            "Date;\"tSun Con nSun\";\"tSun Con nMoo\";\"tMar Con nSun\";\"tMar Con nMoo\";\n");
  EXPECT_FALSE(dir.exists("engine.log"));
}

TEST_F(EndToEnd, WalkThatCannotEndStopsBeforeAnyRun) {
  struct Case {
    std::string dates;
    std::string message;
  } cases[] = {
      {"date_start= 1 4 2000\ndate_end= 32 5 2000\n",
       "\nError: The end date 32.5.2000 can never be reached: its day is above 31 or its month "
       "above 12.\nPlease check date_end= in the configuration file.\n"},
      {"date_start= 31 4 2000\ndate_end= 1 5 2000\n",
       "\nError: The date walk stops at 31.4.2000 and can never reach the end date 1.5.2000.\n"
       "Please check date_start= and date_end= in the configuration file.\n"},
  };
  for (const Case& c : cases) {
    dir.write("run.vxc", config("1", c.dates));
    ProcessResult r = run();
    EXPECT_EQ(r.exit_code, 1) << c.dates;
    const std::string tail = "to read..." + c.message;
    ASSERT_GE(r.output.size(), tail.size()) << c.dates;
    EXPECT_EQ(r.output.substr(r.output.size() - tail.size()), tail) << c.dates;
    EXPECT_FALSE(dir.exists("engine.log")) << c.dates;
  }
}

TEST_F(EndToEnd, MissingIntervalBecomesOne) {
  write_three_days();
  std::string text = config("0");
  text.replace(text.find("time_interval= 1\n"), 17, "");
  dir.write("run.vxc", text);
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("2.2.2000\nInterval must be at least 1. Setting adjusted to 1.\n"
                          "Calculating number of astrolog tables I will need to read...3\n"),
            std::string::npos)
      << r.output;
}

}  // namespace

namespace {

class ParallelEndToEnd : public EndToEnd {
 protected:
  // Console and table of a run with `n` runs at a time; the key's own echo
  // line is taken out of the console.
  std::pair<std::string, std::string> run_with(unsigned n, const std::string& smart) {
    dir.write("run.vxc", config(smart, "date_end= 12 2 2000\nparallel_runs= " +
                                           std::to_string(n) + "\n"));
    ProcessResult r = run();
    std::string echo = "Parallel runs: " + std::to_string(n) + "\n";
    size_t at = r.output.find(echo);
    EXPECT_NE(at, std::string::npos) << n;
    if (at != std::string::npos) r.output.erase(at, echo.size());
    std::string table = dir.exists("table.csv") ? dir.read("table.csv") : "(none)";
    return {r.output + "exit " + std::to_string(r.exit_code), table};
  }
};

TEST_F(ParallelEndToEnd, SameConsoleAndTableForAnyNumberOfRuns) {
  write_three_days();
  for (int day = 2; day <= 11; ++day) {
    dir.write("listings/" + std::to_string(day) + ".2.2000.txt",
              transit_line(1, "Sun", "Con", day % 3 ? "Sun" : "Moon", "6.00") +
                  transit_line(2, "Mars", "Con", "Sun", day % 2 ? "1.25" : "8.50"));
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
  write_three_days();
  for (int day = 3; day <= 11; ++day) {
    dir.write("listings/" + std::to_string(day) + ".2.2000.txt",
              transit_line(1, "Sun", "Con", "Sun", "6.00"));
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

namespace {

const char* kTransiting[] = {"Sun", "Mercury", "Venus", "Mars", "Jupiter",
                             "Saturn", "Uranus", "Neptune", "Pluto"};
const char* kNatal[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter",
                        "Saturn", "Uranus", "Neptune", "Pluto", "Ascendant", "Midheaven"};
const char* kAspects[] = {"Con", "Opp", "Squ", "Sex", "Tri"};

// A listing of `n` distinct transits, each with power 1.
std::string listing_of(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    text += transit_line(i + 1, kTransiting[i / 60], kAspects[(i / 12) % 5], kNatal[i % 12], "1.00");
  }
  return text;
}

std::string everything_selected(const std::string& extra) {
  std::string text =
      "astrolog_commandline= engine\ninput_data= chart.dat\nastrolog_datfile= astrolog.dat\n"
      "astrolog_output= out.txt\nvantelorix_output= table.csv\n";
  for (const char* key : {"natal_sun=", "natal_moo=", "natal_mer=", "natal_ven=", "natal_mar=",
                          "natal_jup=", "natal_sat=", "natal_ura=", "natal_nep=", "natal_plu=",
                          "natal_asc=", "natal_mid=", "transiting_sun=", "transiting_mer=",
                          "transiting_ven=", "transiting_mar=", "transiting_jup=",
                          "transiting_sat=", "transiting_ura=", "transiting_nep=",
                          "transiting_plu=", "Con=", "Opp=", "Squ=", "Sex=", "Tri="}) {
    text += std::string(key) + " 1\n";
  }
  return text + "time_interval= 1\ndate_start= 1 1 2000\ndate_end= 3 1 2000\n" + extra;
}

TEST_F(EndToEnd, NinetyNineRelevantTransitsAreTheMost) {
  dir.write("listings/default.txt", listing_of(99));
  dir.write("run.vxc", everything_selected(""));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("\nFound 99 relevant transits.\n"), std::string::npos) << r.output;
  std::string table = dir.read("table.csv");
  std::string header = table.substr(0, table.find('\n'));
  EXPECT_EQ(std::count(header.begin(), header.end(), ';'), 100) << header;
  EXPECT_EQ(header.substr(0, 33), "Date;\"tSun Con nSun\";\"tSun Con nM");

  dir.write("listings/default.txt", listing_of(100));
  dir.write("table.csv", "earlier work\n");
  dir.write("run.vxc", everything_selected("wait_after_errors= 1\n"));
  r = run("\n");
  EXPECT_EQ(r.exit_code, 1);
  const std::string ending =
      "Compiling list of relevant transits ...\nError: Too many aspects!\n\a<RETURN> to continue...";
  ASSERT_GE(r.output.size(), ending.size());
  EXPECT_EQ(r.output.substr(r.output.size() - ending.size()), ending);
  EXPECT_EQ(dir.read("table.csv"), "earlier work\n");
}

TEST_F(EndToEnd, EmptySelection) {
  write_three_days();
  std::string base =
      "astrolog_commandline= engine\ninput_data= chart.dat\nastrolog_datfile= astrolog.dat\n"
      "astrolog_output= out.txt\nvantelorix_output= table.csv\ntime_interval= 1\n"
      "date_start= 30 1 2000\ndate_end= 2 2 2000\n";
  dir.write("run.vxc", base);
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  const std::string ending = "\n\nProgram execution terminated: No relevant transits found!\a\n";
  EXPECT_EQ(r.output.substr(r.output.size() - ending.size()), ending);
  EXPECT_FALSE(dir.exists("table.csv"));

  dir.write("run.vxc", base + "smart_mode= 0\n");
  r = run();
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(dir.read("table.csv"), "Date;\n30.1.2000;\n31.1.2000;\n1.2.2000;\n");
}

}  // namespace
