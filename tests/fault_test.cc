// Faults, end to end: the built vantelorix in a temporary folder, fed bad
// configurations and bad listings, with broken output paths, a dying engine
// and interruption. Whatever happens, the run must end with a clear message
// and exit code 1 (or 128 + signal when interrupted), never by a signal of
// its own, and must leave an earlier table byte for byte as it was.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "command_runner.h"
#include "test_support.h"

namespace vantelorix {

namespace {

const std::string kEarlier = "Date;\"tSun Con nSun\";\n1.1.1999;1,00;\n";
const std::string kOpenOutputFailed =
    "\nAn error occured when I tried to open the Vantelorix output file.\n"
    "Please check filename and path.\n";
const std::string kOpenListingFailed =
    "\nAn error occured when I tried to open the Astrolog output file.\n"
    "Please check filename and path.\n";

std::string transit_line(const char* tp, const char* np, const char* power) {
  return std::string("  1: trans ") + tp + " (Aqu) Con natal (Cap) " + np +
         " - app 0:32' - power: " + power + "\n";
}

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class Faults : public ::testing::Test {
 protected:
  void SetUp() override {
    install_fake_engine(dir);
    write_fake_chart(dir);
    dir.write("table.csv", kEarlier);
  }

  // Three sampled days, smart mode off, one column; `extra` lines come last
  // and so override the earlier ones.
  static std::string config(const std::string& extra = "") {
    return "astrolog_commandline= engine\n"
           "input_data= chart.dat\n"
           "astrolog_datfile= astrolog.dat\n"
           "astrolog_output= out.txt\n"
           "vantelorix_output= table.csv\n"
           "smart_mode= 0\n"
           "natal_sun= 1\n"
           "transiting_sun= 1\n"
           "Conjunction= 1\n"
           "time_interval= 1\n"
           "date_start= 30 1 2000\n"
           "date_end= 2 2 2000\n" + extra;
  }

  ProcessResult run() { return run_vantelorix(dir, {"run.vxc"}); }

  // No temporary table may be left beside the output.
  void expect_no_temp_table(const std::string& label) {
    for (const std::string& name : dir.list()) {
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << label << ": " << name;
    }
  }

  // The common ending of every failed run: exit code 1, no signal, the
  // message last on the console, the earlier table intact.
  void expect_clean_failure(const ProcessResult& r, const std::string& message,
                            const std::string& label) {
    EXPECT_EQ(r.signal, 0) << label;
    EXPECT_EQ(r.exit_code, 1) << label;
    EXPECT_TRUE(ends_with(r.output, message)) << label << "\n" << r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
    EXPECT_EQ(dir.read("table.csv"), kEarlier) << label;
    expect_no_temp_table(label);
  }

  TempDir dir;
};

TEST_F(Faults, OutputThatCannotBeCreated) {
  dir.write("plain-file", "not a folder\n");
  dir.write("folder/x", "");
  // Stands for a device such as /dev/null: moving a table over it would
  // replace the node itself.
  ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
  struct Case {
    const char* output;
  } cases[] = {
      {"fifo"},
      {"no-such-folder/table.csv"},  // the output folder is missing
      {"plain-file/table.csv"},      // not writable: its "folder" is a regular file
      {"folder"},                    // the output is a folder
      {"folder/"},
  };
  for (const Case& c : cases) {
    dir.write("run.vxc", config(std::string("vantelorix_output= ") + c.output + "\n"));
    expect_clean_failure(run(), kOpenOutputFailed, c.output);
    EXPECT_FALSE(dir.exists("engine.log")) << c.output;
  }
  struct stat st;
  ASSERT_EQ(lstat(dir.file("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Faults, OutputFolderWithoutWritePermission) {
  // Root may write into any folder, so this variant means nothing there.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  dir.write("locked/table.csv", kEarlier);
  chmod(dir.file("locked").c_str(), 0555);
  dir.write("run.vxc", config("vantelorix_output= locked/table.csv\n"));
  ProcessResult r = run();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(ends_with(r.output, kOpenOutputFailed)) << r.output;
  EXPECT_EQ(dir.read("locked/table.csv"), kEarlier);
}

TEST_F(Faults, ListingThatCannotBeRead) {
  struct Case {
    const char* label;
    const char* listing;
  } cases[] = {
      {"listing path is a folder", "listing-folder"},
      {"listing folder is missing", "no-such-folder/out.txt"},
  };
  dir.write("listing-folder/x", "");
  dir.write("listings/default.txt", transit_line("Sun", "Sun", "7.50"));
  for (const Case& c : cases) {
    dir.write("run.vxc", config(std::string("astrolog_output= ") + c.listing + "\n"));
    expect_clean_failure(run(), kOpenListingFailed, c.label);
  }
  EXPECT_EQ(dir.read("listing-folder/x"), "");
}

TEST_F(Faults, EngineKilledBySignalOnTheSecondDay) {
  dir.write("listings/default.txt", transit_line("Sun", "Sun", "7.50"));
  dir.write("listings/31.1.2000.kill", "");
  for (const char* parallel : {"1", "3"}) {
    dir.write("run.vxc", config(std::string("parallel_runs= ") + parallel + "\n"));
    ProcessResult r = run();
    expect_clean_failure(r, kOpenListingFailed, std::string("parallel_runs= ") + parallel);
    std::string listing = parallel == std::string("1") ? "out.txt" : "out-2.txt";
    EXPECT_EQ(r.errors, "vantelorix: the engine run for 31.1.2000 left no readable listing at " +
                            listing + "; it was ended by signal " + std::to_string(SIGKILL) +
                            " (SIGKILL)\n");
  }
}

// Listings that hold no transit are no error: every cell reads 0,00.
TEST_F(Faults, ListingsWithoutTransits) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 151 + 7) % 256));
  struct Case {
    const char* label;
    std::string listing;
  } cases[] = {
      {"empty", ""},
      {"binary garbage", garbage},
      {"NUL before the line end",
       std::string("  1: trans Sun (Aqu) Con natal") + '\0' + " (Cap) Sun - app 0:32' - power: 7.50\n"},
      {"a word of a megabyte", "  1: trans " + std::string(1 << 20, 'S') + " x\n"},
      {"power beyond the float range", transit_line("Sun", "Sun", "3.5e38")},
      {"power of a megabyte of digits", transit_line("Sun", "Sun", std::string(1 << 20, '9').c_str())},
  };
  for (const Case& c : cases) {
    dir.write("listings/default.txt", c.listing);
    dir.write("run.vxc", config());
    ProcessResult r = run();
    EXPECT_EQ(r.signal, 0) << c.label;
    EXPECT_EQ(r.exit_code, 0) << c.label;
    EXPECT_TRUE(ends_with(r.output, "\nDone.\a\n")) << c.label;
    EXPECT_EQ(dir.read("table.csv"),
              "Date;\"tSun Con nSun\";\n30.1.2000;0,00;\n31.1.2000;0,00;\n1.2.2000;0,00;\n")
        << c.label;
  }
}

TEST_F(Faults, ListingsThatAreLongOrAtTheLimits) {
  std::string million;
  million.reserve(40u << 20);
  for (int i = 0; i < 1000000; ++i) million += "  1: trans Mars (Aqu) Con natal (Cap) Sun - x - power: 1\n";
  million += transit_line("Sun", "Sun", "9.25");
  struct Case {
    const char* label;
    std::string listing;
    const char* cell;
  } cases[] = {
      {"a million lines, the wanted transit last", million, "9,25"},
      {"a line of a megabyte of blanks",
       "  1:" + std::string(1 << 20, ' ') + "trans Sun (Aqu) Con natal (Cap) Sun - app 0:32' - power: 7.50\n",
       "7,50"},
      {"the largest float power", transit_line("Sun", "Sun", "3.4028234e38"),
       "340282346638528859811704183484516925440,00"},
      {"the lowest 32-bit rank",
       "-2147483648: trans Sun (Aqu) Con natal (Cap) Sun - app 0:32' - power: 2\n", "2,00"},
      {"a rank beyond 64 bits",
       "99999999999999999999999: trans Sun (Aqu) Con natal (Cap) Sun - app 0:32' - power: 2\n",
       "2,00"},
      {"a power too small to hold", transit_line("Sun", "Sun", "1e-50"), "0,00"},
  };
  // One sampled day keeps the large listings quick.
  dir.write("run.vxc", config("date_end= 31 1 2000\n"));
  for (const Case& c : cases) {
    dir.write("listings/default.txt", c.listing);
    ProcessResult r = run();
    EXPECT_EQ(r.signal, 0) << c.label;
    EXPECT_EQ(r.exit_code, 0) << c.label;
    EXPECT_EQ(dir.read("table.csv"), std::string("Date;\"tSun Con nSun\";\n30.1.2000;") + c.cell + ";\n")
        << c.label;
  }
}

TEST_F(Faults, ConfigurationThatIsNotOne) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 97 + 13) % 256));
  dir.write("config-folder/x", "");
  struct Case {
    const char* label;
    const char* argument;
    std::string contents;  // written to the argument unless it is the folder
    std::string message;
  } cases[] = {
      {"a folder", "config-folder", "",
       "\nAn error occured when I tried to open the configuration file: config-folder\n"
       "Use '--help' for online help.\n\n"},
      // Neither names an output, so the run stops at opening it.
      {"empty", "empty.vxc", "", kOpenOutputFailed},
      {"binary", "binary.vxc", binary, kOpenOutputFailed},
      {"a line of a megabyte without a line end", "long.vxc", std::string(1 << 20, 'x'),
       kOpenOutputFailed},
  };
  for (const Case& c : cases) {
    if (std::string(c.argument) != "config-folder") dir.write(c.argument, c.contents);
    ProcessResult r = run_vantelorix(dir, {c.argument});
    expect_clean_failure(r, c.message, c.label);
    EXPECT_FALSE(dir.exists("engine.log")) << c.label;
  }
}

TEST_F(Faults, ConfigurationLinesOfAMegabyte) {
  const std::string path(1 << 20, 'p');
  struct Case {
    const char* label;
    std::string extra;
    std::string message;  // empty: the run succeeds
  } cases[] = {
      {"a comment", "#" + std::string(1 << 20, 'c') + "\n", ""},
      {"blanks before a key", std::string(1 << 20, ' ') + "date_end= 31 1 2000\n", ""},
      {"a value of a megabyte", "input_data= " + path + "\n",
       "\nAn error occured when I tried to open the input data file:\n   " + path + "\a\n\n"},
      {"an output path of a megabyte", "vantelorix_output= " + path + "\n", kOpenOutputFailed},
  };
  dir.write("listings/default.txt", transit_line("Sun", "Sun", "7.50"));
  for (const Case& c : cases) {
    dir.write("table.csv", kEarlier);
    dir.write("run.vxc", config(c.extra));
    ProcessResult r = run();
    if (!c.message.empty()) {
      expect_clean_failure(r, c.message, c.label);
      continue;
    }
    EXPECT_EQ(r.signal, 0) << c.label;
    EXPECT_EQ(r.exit_code, 0) << c.label;
    EXPECT_EQ(dir.read("table.csv").rfind("Date;\"tSun Con nSun\";\n30.1.2000;7,50;\n", 0), 0u)
        << c.label;
  }
}

TEST_F(Faults, NumbersAtTheLimitsOf32Bits) {
  dir.write("listings/default.txt", transit_line("Sun", "Sun", "7.50"));
  const std::string one_row = "Date;\"tSun Con nSun\";\n30.1.2000;7,50;\n";
  const std::string three_rows = one_row + "31.1.2000;7,50;\n1.2.2000;7,50;\n";
  struct Case {
    const char* extra;
    std::string table;  // empty: the run fails and the earlier table stays
    std::string message;
  } cases[] = {
      {"time_interval= 4294967295\n", one_row, "Interval is -1       "},
      {"time_interval= 2147483647\n", one_row, "Interval is 2147483647       "},
      {"time_interval= -2147483648\n", one_row, "Interval is -2147483648       "},
      {"time_interval= 99999999999999999999\n", one_row, "Interval is -1       "},
      {"parallel_runs= 4294967295\n", three_rows, "Parallel runs: -1\n"},
      {"parallel_runs= 2147483647\n", three_rows, "Parallel runs: 2147483647\n"},
      {"smart_mode= 4294967297\n", three_rows, "Smart mode setting: 1."},
      {"date_end= 2 2 4294967295\n", "",
       "\nError: The range from 30.1.2000 to 2.2.4294967295 holds more sampled days than I can "
       "count.\nPlease check the dates and time_interval= in the configuration file.\n"},
      {"date_start= 4294967295 1 2000\n", "",
       "\nError: The date walk stops at 4294967295.1.2000 and can never reach the end date "
       "2.2.2000.\nPlease check date_start= and date_end= in the configuration file.\n"},
      {"date_end= 4294967295 4294967295 4294967295\n", "",
       "\nError: The end date 4294967295.4294967295.4294967295 can never be reached: its day is "
       "above 31 or its month above 12.\nPlease check date_end= in the configuration file.\n"},
  };
  for (const Case& c : cases) {
    dir.write("table.csv", kEarlier);
    std::filesystem::remove(dir.file("engine.log"));
    dir.write("run.vxc", config(c.extra));
    ProcessResult r = run();
    if (c.table.empty()) {
      expect_clean_failure(r, c.message, c.extra);
      EXPECT_FALSE(dir.exists("engine.log")) << c.extra;
      continue;
    }
    EXPECT_EQ(r.signal, 0) << c.extra;
    EXPECT_EQ(r.exit_code, 0) << c.extra;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.extra << "\n" << r.output;
    EXPECT_EQ(dir.read("table.csv"), c.table) << c.extra;
    expect_no_temp_table(c.extra);
  }
}

// The engine runs are started with the interrupting signals held back until they
// are tracked; the engine itself must not inherit that, or an interruption
// could not end it.
TEST(ProcessRunnerTest, EngineStartsWithNoSignalBlocked) {
  TempDir dir;
  ProcessRunner runner;
  int job = 0;
  std::string error;
  ASSERT_TRUE(runner.start({"/bin/sh", "-c", "grep SigBlk /proc/self/status > " + dir.file("mask")},
                           &job, &error))
      << error;
  runner.wait(job);
  // The mask of this process, which the engine should have.
  std::string status = read_whole_file("/proc/self/status");
  size_t line = status.find("SigBlk:");
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(dir.read("mask"), status.substr(line, status.find('\n', line) + 1 - line));
}

TEST(ProcessRunnerTest, WaitTellsHowTheRunEnded) {
  struct Case {
    const char* script;
    std::string ending;
  } cases[] = {
      {"exit 0", "it ended with exit code 0"},
      {"exit 3", "it ended with exit code 3"},
      {"kill -KILL $$", "it was ended by signal " + std::to_string(SIGKILL) + " (SIGKILL)"},
  };
  ProcessRunner runner;
  for (const Case& c : cases) {
    int job = 0;
    std::string error;
    ASSERT_TRUE(runner.start({"/bin/sh", "-c", c.script}, &job, &error)) << error;
    EXPECT_EQ(describe_end(runner.wait(job)), c.ending) << c.script;
  }
}

// A batch names the cause of a failed run: the messages of a run are held
// back and handed over with its end when it failed.
TEST(ProcessRunnerTest, HeldMessagesComeWithAFailedRun) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"echo 'Value 29 passed to parameter #2 of switch -T out of range.' >&2; exit 1",
       "Value 29 passed to parameter #2 of switch -T out of range.\n"},
      {"printf 'no line end' >&2; kill -KILL $$", "no line end"},
      {"echo 'a warning only' >&2; exit 0", ""},
  };
  ProcessRunner runner(true);
  std::vector<int> jobs;
  for (const Case& c : cases) {
    int job = 0;
    std::string error;
    ASSERT_TRUE(runner.start({"/bin/sh", "-c", c.script}, &job, &error)) << error;
    jobs.push_back(job);
  }
  // Waited for in the other order: each run keeps its own messages.
  for (size_t i = jobs.size(); i-- > 0;) {
    EXPECT_EQ(runner.wait(jobs[i]).message, cases[i].message) << cases[i].script;
  }
}

// Interruption: a slow engine keeps the table pass going while the test
// sends the signal.
class Interruption : public Faults, public ::testing::WithParamInterface<int> {
 protected:
  // The name of the temporary table, once there is one.
  std::string temp_table() {
    for (const std::string& name : dir.list()) {
      if (name.rfind(".table.csv.tmp-", 0) == 0) return name;
    }
    return "";
  }

  // Starts vantelorix on a month of days with an engine that takes its
  // time, and waits for the table pass: the temporary table and a first
  // engine run. Returns the process and the temporary table's name.
  pid_t start_slow_run(std::string* temp);
};

pid_t Interruption::start_slow_run(std::string* temp) {
  dir.write("slow-engine", "#!/bin/sh\nsleep 0.3\nexec ./engine \"$@\"\n");
  chmod(dir.file("slow-engine").c_str(), 0755);
  dir.write("listings/default.txt", transit_line("Sun", "Sun", "7.50"));
  // A month of days: far longer than the test waits.
  dir.write("run.vxc", config("astrolog_commandline= slow-engine\ndate_end= 1 3 2000\n"));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, dir.file("console.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, dir.file("errors.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
  const char* argv[] = {VANTELORIX_BINARY, "run.vxc", nullptr};
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  for (int i = 0; i < 1000 && (temp->empty() || !dir.exists("engine.log")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    *temp = temp_table();
  }
  return pid;
}

TEST_P(Interruption, RemovesTheTemporaryTableAndKeepsTheEarlierOne) {
  const int sig = GetParam();
  std::string temp;
  pid_t pid = start_slow_run(&temp);
  ASSERT_GT(pid, 0);
  ASSERT_FALSE(temp.empty()) << "no temporary table appeared";
  EXPECT_EQ(kill(pid, sig), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);

  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
  EXPECT_FALSE(dir.exists(temp)) << temp;
  EXPECT_EQ(dir.read("table.csv"), kEarlier);
  // One line says what was kept.
  EXPECT_EQ(dir.read("errors.txt"),
            "\nvantelorix: interrupted: the earlier table table.csv is kept as it was\n");
}

INSTANTIATE_TEST_SUITE_P(BySignal, Interruption, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// Killed outright (or the machine went off), a run cannot remove its
// temporary table: the next run on that table does, but not one that a
// running writer holds, nor that of another table.
TEST_F(Interruption, TheNextRunRemovesWhatAKilledRunLeft) {
  std::string temp;
  pid_t pid = start_slow_run(&temp);
  ASSERT_GT(pid, 0);
  ASSERT_FALSE(temp.empty()) << "no temporary table appeared";
  EXPECT_EQ(kill(pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(dir.exists(temp));
  dir.write(".table.csv.tmp-Held01", "");
  dir.write(".other.csv.tmp-abcdef", "");
  // Held as a live writer holds its temporary table.
  int held = open(dir.file(".table.csv.tmp-Held01").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(held, F_SETLK, &lock), 0);
  // Temporary files only just written may be a writer's between its steps.
  auto minute_ago = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
  for (const std::string& name : {temp, std::string(".table.csv.tmp-Held01"),
                                  std::string(".other.csv.tmp-abcdef")}) {
    std::filesystem::last_write_time(dir.file(name), minute_ago);
  }
  dir.write("listings/default.txt", transit_line("Sun", "Sun", "7.50"));
  dir.write("run.vxc", config());
  ProcessResult r = run();
  close(held);
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_FALSE(dir.exists(temp)) << temp;
  EXPECT_TRUE(dir.exists(".table.csv.tmp-Held01"));
  EXPECT_TRUE(dir.exists(".other.csv.tmp-abcdef"));
  EXPECT_NE(dir.read("table.csv"), kEarlier);
}

}  // namespace

}  // namespace vantelorix
