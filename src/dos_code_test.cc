#include "dos_code.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_table.h"
#include "config.h"
#include "console.h"
#include "fakes.h"

namespace vantelorix {

namespace {

// Paths with blanks reach the program as single arguments.
TEST(DosCodeTest, ArgumentsAreAListNotALine) {
  Date day{3, 1, 2000};
  Settings settings;
  settings.commandline = "C:\\Program Files\\Astrolog\\astrolog.exe";
  settings.astrolog_datfile = "Mira Example.dat";
  settings.input_data = "astrolog.as";
  std::vector<std::string> expected = {
      "C:\\Program Files\\Astrolog\\astrolog.exe", "-i", "Mira Example.dat", "-i",
      "astrolog.as", "-T", "1", "3", "2000", "-R", "-os", "Liste M\xC3\xA4rz.txt"};
  EXPECT_EQ(table_pass_command(settings, day, "Liste M\xC3\xA4rz.txt"), expected);
}

// A run on the fakes: the configuration is in the fake file system and the
// fake program writes `listing` for every day.
struct FakeRun {
  FakeFileSystem fs;
  FakeCommandRunner runner;
  StringConsole console{"\n"};
  int exit_code = -1;

  FakeRun(const std::string& config, const std::string& listing) {
    fs.files["run.vxc"] = config;
    fs.files["engine"] = "";
    fs.files["chart.dat"] = "";
    fs.files["astrolog.dat"] = "";
    runner.program = [this, listing](const std::vector<std::string>& argv) {
      fs.files[argv.back()] = listing;
    };
  }
  void run(std::function<std::unique_ptr<CommandRunner>(unsigned)> make_builtin_runner = {}) {
    const char* argv[] = {"vantelorix", "run.vxc"};
    exit_code = vantelorix_main(2, argv, RunEnv{&console, &fs, &runner, 4, make_builtin_runner});
  }
};

std::string config_for(const std::string& dates, const std::string& extra = "") {
  return "astrolog_commandline= engine\ninput_data= chart.dat\nastrolog_datfile= astrolog.dat\n"
         "astrolog_output= out.txt\nvantelorix_output= t.csv\nsmart_mode= 0\n"
         "natal_sun= 1\ntransiting_sun= 1\nConjunction= 1\ntime_interval= 1\n" +
         dates + extra;
}

const char* kSunConSun = "  1: trans Sun (Aqu) Con natal (Cap) Sun - app 0:32' - power: 7.50\n";

// The marks per day are the progress bar's own tests; here the run shows the
// bar as each day ends, and flushes after the heading and after every mark.
TEST(DosCodeTest, ProgressBarOnTheConsole) {
  struct Case {
    const char* dates;
    size_t days;
  } cases[] = {
      {"date_start= 1 1 2001\ndate_end= 4 1 2001\n", 3},
      {"date_start= 1 1 2001\ndate_end= 20 7 2001\n", 200},
  };
  for (const Case& c : cases) {
    FakeRun run(config_for(c.dates), kSunConSun);
    std::vector<size_t> marks;  // marks on the console as each day's run starts
    run.runner.program = [&](const std::vector<std::string>& argv) {
      const std::string& out = run.console.output();
      size_t bar = out.rfind("Progress: ");
      marks.push_back(bar == std::string::npos ? 0 : out.size() - bar - 10);
      run.fs.files[argv.back()] = kSunConSun;
    };
    run.run();
    EXPECT_EQ(run.exit_code, 0) << c.dates;
    const std::string& out = run.console.output();
    std::string tail = out.substr(out.rfind("Progress: ") + 10);
    EXPECT_EQ(tail, std::string(50, '#') + "\nDone.\a\n") << c.dates;
    ASSERT_EQ(marks.size(), c.days) << c.dates;
    if (c.days == 3) {
      EXPECT_EQ(marks, (std::vector<size_t>{0, 16, 33}));
    }
    // Flushes: after the counting message, "Progress: " and every mark.
    EXPECT_EQ(run.console.flushes(), 1 + 1 + 50) << c.dates;
  }
}

// Each mistake beside a line that today's rules read the same way: the
// console, the table and the exit code are those of the plain line, and the
// warning stands on standard error before the first engine run.
TEST(DosCodeTest, WarningsChangeNothingButStandardError) {
  struct Case {
    const char* mistake;
    const char* same_as;
    const char* warning;
  } cases[] = {
      {"natal_son= 1\n", "",
       "run.vxc:13: natal_son= is not a key, so it sets nothing; did you mean natal_sun=?"},
      {"natal_sun=1\n", "natal_sun= x\n", "run.vxc:13: natal_sun=1 has no blank after '='"},
      {"vantelorix_output= t.csv old.csv\n", "vantelorix_output= t.csv\n",
       "run.vxc:13: vantelorix_output= t.csv old.csv has more than one word"},
      {"date_end= 4.1.2001\n", "date_end= 4\n",
       "run.vxc:13: date_end= 4.1.2001 is not three whole numbers"},
  };
  for (const Case& c : cases) {
    std::string dates = "date_start= 1 1 2001\ndate_end= 4 1 2001\n";
    FakeRun plain(config_for(dates, c.same_as), kSunConSun);
    plain.run();
    FakeRun warned(config_for(dates, c.mistake), kSunConSun);
    std::string errors_at_first_run = "none";
    warned.runner.program = [&](const std::vector<std::string>& argv) {
      if (errors_at_first_run == "none") errors_at_first_run = warned.console.errors();
      warned.fs.files[argv.back()] = kSunConSun;
    };
    warned.run();
    EXPECT_EQ(warned.console.output(), plain.console.output()) << c.mistake;
    EXPECT_EQ(warned.exit_code, plain.exit_code) << c.mistake;
    EXPECT_EQ(warned.fs.files["t.csv"], plain.fs.files["t.csv"]) << c.mistake;
    EXPECT_EQ(errors_at_first_run.rfind(std::string("vantelorix: warning: ") + c.warning, 0), 0u)
        << errors_at_first_run;
    EXPECT_EQ(warned.console.errors(), errors_at_first_run) << c.mistake;
  }
}

// The messages users know name a file that cannot be opened as the
// configuration does; for a relative path a line on standard error names
// the folder it was looked for in.
TEST(DosCodeTest, AFileThatCannotBeOpenedIsNamedWithItsFolder) {
  const std::string here = std::filesystem::current_path().make_preferred().u8string();
  struct Case {
    const char* missing;
    const char* message;  // on the console
  } cases[] = {
      {"run.vxc", "An error occured when I tried to open the configuration file: run.vxc"},
      {"chart.dat", "An error occured when I tried to open the input data file:\n   chart.dat"},
      {"astrolog.dat", "An error occured when I tried to open the Astrolog Datfile:\n   astrolog.dat"},
  };
  for (const Case& c : cases) {
    FakeRun run(config_for("date_start= 1 1 2001\ndate_end= 3 1 2001\n"), kSunConSun);
    run.fs.files.erase(c.missing);
    run.run();
    EXPECT_EQ(run.exit_code, 1) << c.missing;
    EXPECT_NE(run.console.output().find(c.message), std::string::npos) << run.console.output();
    EXPECT_EQ(run.console.errors(),
              "vantelorix: cannot open " + std::string(c.missing) + " (in the folder " + here + ")\n");
  }
}

TEST(DosCodeTest, CloseFailureKeepsTheEarlierTable) {
  FakeRun run(config_for("date_start= 1 1 2001\ndate_end= 3 1 2001\n"), kSunConSun);
  run.fs.files["t.csv"] = "earlier";
  run.fs.fail_close = true;
  run.run();
  EXPECT_EQ(run.exit_code, 1);
  const std::string& out = run.console.output();
  EXPECT_NE(out.find("##Error: Could not close Vantelorix output file!"), std::string::npos) << out;
  EXPECT_EQ(run.fs.files["t.csv"], "earlier");
  EXPECT_EQ(run.fs.files.count("t.csv.tmp1"), 0u);
}

TEST(DosCodeTest, RenameFailureKeepsTheCompleteTable) {
  FakeRun run(config_for("date_start= 1 1 2001\ndate_end= 3 1 2001\n"), kSunConSun);
  run.fs.fail_rename = true;
  run.run();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.console.output().find("The complete table is in t.csv.tmp1\n"), std::string::npos);
  EXPECT_EQ(run.fs.files["t.csv.tmp1"], "Date;\"tSun Con nSun\";\n1.1.2001;7,50;\n2.1.2001;7,50;\n");
}

TEST(DosCodeTest, ProgramThatCannotStart) {
  FakeRun run(config_for("date_start= 1 1 2001\ndate_end= 3 1 2001\n", "wait_after_errors= 1\n"),
              kSunConSun);
  run.runner.fail_start = true;
  run.run();
  EXPECT_EQ(run.exit_code, 1);
  const std::string ending =
      "\nCreating and processing astrolog output...\nError: Could not start Astrolog: engine\n"
      "   No such file or directory\nPlease check astrolog_commandline= in the configuration "
      "file.\n<RETURN> to continue...\n";
  const std::string& out = run.console.output();
  EXPECT_EQ(out.substr(out.size() - ending.size()), ending);
  EXPECT_EQ(run.console.chars_read(), 1u);
  EXPECT_EQ(run.fs.files.count("t.csv"), 0u);
}

ProcessEnd ended_saying(int code, const char* message) {
  ProcessEnd end = ProcessEnd::exited(code);
  end.message = message;
  return end;
}

TEST(DosCodeTest, RunWithoutListingIsExplained) {
  struct Case {
    ProcessEnd end;
    const char* parallel_runs;
    const char* explanation;
  } cases[] = {
      {ProcessEnd::exited(3), "1",
       "vantelorix: the engine run for 2.1.2001 left no readable listing at out.txt; it ended "
       "with exit code 3\n"},
#ifdef SIGKILL  // Windows has neither the signal nor runs ended by one
      {ProcessEnd::signaled(SIGKILL), "2",
       "vantelorix: the engine run for 2.1.2001 left no readable listing at out-2.txt; it was "
       "ended by signal 9 (SIGKILL)\n"},
#endif
      {ProcessEnd{}, "1",
       "vantelorix: the engine run for 2.1.2001 left no readable listing at out.txt; how it "
       "ended is not known\n"},
      // The builtin engine of a batch hands its words over instead of
      // showing them: they come first, as a program's would.
      {ended_saying(1, "transit-engine: Value 29 passed to parameter #2 of switch -T out of range.\n"),
       "1",
       "transit-engine: Value 29 passed to parameter #2 of switch -T out of range.\n"
       "vantelorix: the engine run for 2.1.2001 left no readable listing at out.txt; it ended "
       "with exit code 1\n"},
  };
  for (const Case& c : cases) {
    FakeRun run(config_for("date_start= 1 1 2001\ndate_end= 4 1 2001\n",
                           std::string("parallel_runs= ") + c.parallel_runs + "\n"),
                "");
    run.runner.program = [&](const std::vector<std::string>& argv) {
      if (argv[7] != "2") run.fs.files[argv.back()] = kSunConSun;  // no listing on 2.1.
    };
    run.runner.endings[2] = c.end;
    run.run();
    EXPECT_EQ(run.exit_code, 1) << c.explanation;
    EXPECT_EQ(run.console.errors(), c.explanation);
    const std::string message =
        "##\nAn error occured when I tried to open the Astrolog output file.\n"
        "Please check filename and path.\n";
    const std::string& out = run.console.output();
    EXPECT_EQ(out.substr(out.size() - message.size()), message) << c.explanation;
  }
}

TEST(DosCodeTest, ParallelRunsChangeNothingTheUserSees) {
  std::string dates = "date_start= 25 12 2000\ndate_end= 9 1 2001\n";
  std::string expected_table;
  std::string expected_console;
  for (unsigned n : {1u, 2u, 5u, 0u}) {
    std::string extra = "smart_mode= 1\nnatal_moo= 1\nparallel_runs= " + std::to_string(n) + "\n";
    FakeRun run(config_for(dates, extra), "");
    // Each day's listing differs, and runs of later days may start before
    // earlier listings are read.
    run.runner.program = [&](const std::vector<std::string>& argv) {
      int day = std::stoi(argv[7]);
      run.fs.files[argv.back()] =
          "  1: trans Sun (Aqu) Con natal (Cap) " + std::string(day % 2 ? "Sun" : "Moon") +
          " - app 0:32' - power: " + std::to_string(day) + ".25\n";
    };
    run.run();
    EXPECT_EQ(run.exit_code, 0) << n;
    std::string console = run.console.output();
    console.erase(console.find("Parallel runs: "), 17);
    if (n == 1) {
      expected_table = run.fs.files["t.csv"];
      expected_console = console;
      EXPECT_EQ(run.runner.command_lines.front(),
                "engine -i astrolog.dat -i chart.dat -T 12 25 2000 -R -os out.txt");
      continue;
    }
    EXPECT_EQ(run.fs.files["t.csv"], expected_table) << n;
    EXPECT_EQ(console, expected_console) << n;
    EXPECT_EQ(run.runner.command_lines.size(), 30u) << n;
    EXPECT_EQ(run.runner.command_lines[1],
              "engine -i astrolog.dat -i chart.dat -T 12 26 2000 -R -os out-2.txt")
        << n;
  }
  EXPECT_EQ(expected_table.substr(0, 80),
            "Date;\"tSun Con nSun\";\"tSun Con nMoo\";\n25.12.2000;25,25;0,00;\n26.12.2000;0,00;26,");
}

// "astrolog_commandline= builtin" is no file to check: the day's runs go to
// the runner of the engine inside, made for the configured runs at once,
// with the same command lines; without the engine built in, the run stops.
TEST(DosCodeTest, BuiltinRunsTheEngineInside) {
  const std::string builtin_config =
      "astrolog_commandline= builtin\ninput_data= chart.dat\nastrolog_datfile= astrolog.dat\n"
      "astrolog_output= out.txt\nvantelorix_output= t.csv\nsmart_mode= 0\nnatal_sun= 1\n"
      "transiting_sun= 1\nConjunction= 1\ntime_interval= 1\n"
      "date_start= 1 1 2001\ndate_end= 3 1 2001\nparallel_runs= 3\n";

  // The run owns the runner it is made; this one hands on to `builtin`.
  struct HandOn : CommandRunner {
    CommandRunner* to;
    explicit HandOn(CommandRunner* runner) : to(runner) {}
    bool start(const std::vector<std::string>& argv, int* job, std::string* error) override {
      return to->start(argv, job, error);
    }
    ProcessEnd wait(int job) override { return to->wait(job); }
  };
  FakeRun with(builtin_config, kSunConSun);
  FakeCommandRunner builtin;
  builtin.program = with.runner.program;
  unsigned runs_asked = 0;
  with.run([&](unsigned runs) {
    runs_asked = runs;
    return std::make_unique<HandOn>(&builtin);
  });
  EXPECT_EQ(with.exit_code, 0) << with.console.output();
  EXPECT_NE(with.console.output().find("Commandline: builtin\n"), std::string::npos);
  EXPECT_EQ(runs_asked, 3u);
  EXPECT_TRUE(with.runner.command_lines.empty());
  EXPECT_EQ(builtin.command_lines,
            (std::vector<std::string>{
                "builtin -i astrolog.dat -i chart.dat -T 1 1 2001 -R -os out-1.txt",
                "builtin -i astrolog.dat -i chart.dat -T 1 2 2001 -R -os out-2.txt"}));

  FakeRun without(builtin_config, kSunConSun);
  without.run();
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_NE(without.console.output().find("built without its engine"), std::string::npos)
      << without.console.output();
  EXPECT_EQ(without.console.output().find("Calculating"), std::string::npos);
  EXPECT_TRUE(without.runner.command_lines.empty());
}

}  // namespace

}  // namespace vantelorix
