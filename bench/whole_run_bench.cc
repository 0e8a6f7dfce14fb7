// The whole run against its floor. A run of vantelorix is one engine run per
// sampled day and pass; the floor is those very command lines run back to
// back by a minimal driver, each started directly and waited for. Both are
// timed side by side, round after round, since on a noisy machine only the
// ratio means something. Each vantelorix run also reports its peak resident
// memory (VmHWM, polled), and with --parallel N a run
// with N engine runs at a time is timed against the run with one.
//
// With --builtin the same configuration is run once as it is (one
// transit-engine process per day) and once with "astrolog_commandline=
// builtin" (the engine inside vantelorix), side by side in each round; the
// tables must come out the same.
//
//   whole_run_bench [--rounds R] [--parallel N] [--vantelorix PATH]
//                   [--floor-removes-listing] [--builtin] CONFIG
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "calendar.h"
#include "command_runner.h"
#include "config.h"
#include "console.h"
#include "chart_table.h"
#include "file_system.h"

extern char** environ;

using namespace vantelorix;

namespace {

using Clock = std::chrono::steady_clock;

pid_t spawn(const std::vector<std::string>& argv, bool quiet) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  // Engine runs are started exactly as vantelorix starts them: no file
  // actions, nothing but the spawn itself.
  int rc = posix_spawn(&pid, args[0], quiet ? &actions : nullptr, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    fprintf(stderr, "cannot start %s: %s\n", args[0], strerror(rc));
    exit(1);
  }
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// VmHWM of a running process in kB, or 0. (The rusage of a child is no
// help here: its peak keeps that of this process at the start.)
long peak_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

struct Timed {
  double seconds = 0;
  long peak_kb = 0;
  int exit_code = 0;
};

// Runs vantelorix on `config`, watching its peak memory until it ends.
Timed time_vantelorix(const std::string& binary, const std::string& config) {
  Timed t;
  auto start = Clock::now();
  pid_t pid = spawn({binary, config}, true);
  std::atomic<bool> done{false};
  std::atomic<long> peak{0};
  std::thread watcher([&] {
    while (!done) {
      long kb = peak_kb(pid);
      if (kb > peak) peak = kb;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  t.exit_code = wait_for(pid);
  t.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  done = true;
  watcher.join();
  t.peak_kb = peak;
  return t;
}

// The same command lines vantelorix runs, back to back.
std::vector<std::vector<std::string>> floor_commands(const Settings& s) {
  std::vector<std::vector<std::string>> commands;
  auto pass = [&] {
    Date date = s.start;
    while (!end_reached(date, s.end)) {
      commands.push_back(table_pass_command(s, date, s.astrolog_output));
      advance_by_interval(&date, s.end, s.interval);
    }
  };
  if (s.smart_mode == 1) pass();
  pass();
  return commands;
}

// With `remove_listing`, the floor also removes the listing before each run,
// as vantelorix does: an engine that creates its listing anew is measurably
// faster than one that truncates and rewrites the old one.
double time_floor(const std::vector<std::vector<std::string>>& commands, bool remove_listing) {
  auto start = Clock::now();
  bool unlink_first = remove_listing;
  for (const auto& argv : commands) {
    if (unlink_first) unlink(argv.back().c_str());
    wait_for(spawn(argv, false));
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string write_temp_config(const std::string& text, const char* what) {
  std::string path =
      "/tmp/whole_run_bench-" + std::string(what) + "-" + std::to_string(getpid()) + ".vxc";
  std::ofstream(path) << text;
  return path;
}

std::string with_parallel_runs(const std::string& config, unsigned n) {
  return write_temp_config(read_text(config) + "\nparallel_runs= " + std::to_string(n) + "\n",
                           "parallel");
}

// The configuration with the engine inside vantelorix as its program, and
// its table beside the original's, so that the two can be compared.
std::string with_builtin(const std::string& config, std::string* builtin_table) {
  std::istringstream in(read_text(config));
  std::string line, text;
  while (std::getline(in, line)) {
    if (line.rfind("astrolog_commandline=", 0) == 0) line = "astrolog_commandline= builtin";
    if (line.rfind("vantelorix_output= ", 0) == 0) {
      *builtin_table = line.substr(19) + ".builtin.csv";
      line = "vantelorix_output= " + *builtin_table;
    }
    text += line + "\n";
  }
  return write_temp_config(text, "builtin");
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Options {
  int rounds = 3;
  unsigned parallel = 0;
  std::string binary = "build/vantelorix";
  std::string config;
  bool remove_listing = false;
  bool builtin = false;
};

// Rounds of vantelorix against the floor (and N runs at a time against one).
void floor_rounds(const Options& o, const Settings& settings) {
  auto commands = floor_commands(settings);
  printf("%s: %zu engine runs per whole run\n", o.config.c_str(), commands.size());
  std::string parallel_config = o.parallel > 1 ? with_parallel_runs(o.config, o.parallel) : "";
  std::vector<double> ratios, parallel_ratios;
  for (int round = 1; round <= o.rounds; ++round) {
    // Alternate which goes first, so that neither always meets a warm or a
    // cold machine.
    Timed run;
    double floor = 0;
    if (round % 2 == 1) run = time_vantelorix(o.binary, o.config);
    floor = time_floor(commands, o.remove_listing);
    if (round % 2 == 0) run = time_vantelorix(o.binary, o.config);
    ratios.push_back(run.seconds / floor);
    printf("round %d: vantelorix %.2f s (exit %d, peak %.1f MB), floor %.2f s, ratio %.3f", round,
           run.seconds, run.exit_code, run.peak_kb / 1024.0, floor, run.seconds / floor);
    if (!parallel_config.empty()) {
      Timed par = time_vantelorix(o.binary, parallel_config);
      parallel_ratios.push_back(par.seconds / run.seconds);
      printf("; %u at a time %.2f s (exit %d), against one at a time %.3f", o.parallel,
             par.seconds, par.exit_code, par.seconds / run.seconds);
    }
    printf("\n");
    fflush(stdout);
  }
  printf("median ratio to the floor: %.3f\n", median(ratios));
  if (!parallel_ratios.empty())
    printf("median ratio of %u at a time to one at a time: %.3f\n", o.parallel,
           median(parallel_ratios));
  if (!parallel_config.empty()) unlink(parallel_config.c_str());
}

// Rounds of builtin against transit-engine processes, same configuration.
void builtin_rounds(const Options& o, const Settings& settings) {
  std::string builtin_table;
  std::string builtin_config = with_builtin(o.config, &builtin_table);
  printf("%s: one transit-engine process per day against builtin\n", o.config.c_str());
  std::vector<double> ratios;
  for (int round = 1; round <= o.rounds; ++round) {
    Timed process, builtin;
    if (round % 2 == 1) process = time_vantelorix(o.binary, o.config);
    builtin = time_vantelorix(o.binary, builtin_config);
    if (round % 2 == 0) process = time_vantelorix(o.binary, o.config);
    bool same = read_text(builtin_table) == read_text(settings.vantelorix_output);
    ratios.push_back(builtin.seconds / process.seconds);
    printf("round %d: processes %.2f s (exit %d, peak %.1f MB), builtin %.3f s (exit %d, "
           "peak %.1f MB), ratio %.4f, tables %s\n",
           round, process.seconds, process.exit_code, process.peak_kb / 1024.0, builtin.seconds,
           builtin.exit_code, builtin.peak_kb / 1024.0, builtin.seconds / process.seconds,
           same ? "the same" : "DIFFER");
    fflush(stdout);
  }
  printf("median ratio of builtin to processes: %.4f\n", median(ratios));
  unlink(builtin_config.c_str());
  unlink(builtin_table.c_str());
}

bool parse_options(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) {
      o->rounds = std::atoi(argv[++i]);
    } else if (arg == "--parallel" && i + 1 < argc) {
      o->parallel = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (arg == "--floor-removes-listing") {
      o->remove_listing = true;
    } else if (arg == "--builtin") {
      o->builtin = true;
    } else if (arg == "--vantelorix" && i + 1 < argc) {
      o->binary = argv[++i];
    } else {
      o->config = arg;
    }
  }
  return !o->config.empty() && o->rounds > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, &options)) {
    fprintf(stderr,
            "usage: whole_run_bench [--rounds R] [--parallel N] [--vantelorix PATH] "
            "[--floor-removes-listing] [--builtin] CONFIG\n");
    return 2;
  }
  common::RealFileSystem fs;
  std::string text;
  if (!fs.read_file(options.config, &text)) {
    fprintf(stderr, "cannot read %s\n", options.config.c_str());
    return 2;
  }
  Settings settings;
  StringConsole quiet;
  read_configuration(text, options.config, &settings, &quiet, &fs);
  finish_configuration(&settings, &quiet);
  if (options.builtin) {
    builtin_rounds(options, settings);
  } else {
    floor_rounds(options, settings);
  }
  return 0;
}
