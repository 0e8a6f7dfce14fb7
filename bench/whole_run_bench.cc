// The whole run against its floor. A run of vantelorix is one engine run per
// sampled day and pass; the floor is those very command lines run back to
// back by a minimal driver, each started directly and waited for. Both are
// timed side by side, round after round, since on a noisy machine only the
// ratio means something. Each vantelorix run also reports its peak resident
// memory, and with --parallel N a run with N engine runs at a time is timed
// against the run with one.
//
//   whole_run_bench [--rounds R] [--parallel N] [--vantelorix PATH]
//                   [--floor-removes-listing] CONFIG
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
#include "dos_code.h"
#include "file_system.h"

extern char** environ;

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

// VmHWM of a running process in kB, or 0.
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
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
  auto pass = [&](const std::string& first, const std::string& second) {
    Date date = s.start;
    while (!end_reached(date, s.end)) {
      commands.push_back(split_command_line(
          astrolog_command_line(s.commandline, first, second, date, s.astrolog_output)));
      advance_by_interval(&date, s.end, s.interval);
    }
  };
  if (s.smart_mode == 1) pass(s.input_data, s.astrolog_datfile);
  pass(s.astrolog_datfile, s.input_data);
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

std::string with_parallel_runs(const std::string& config, unsigned n) {
  std::ifstream in(config);
  std::stringstream text;
  text << in.rdbuf() << "\nparallel_runs= " << n << "\n";
  std::string path = "/tmp/whole_run_bench-" + std::to_string(getpid()) + ".vxc";
  std::ofstream(path) << text.str();
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  unsigned parallel = 0;
  std::string binary = "build/vantelorix";
  std::string config;
  bool remove_listing = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (arg == "--parallel" && i + 1 < argc) {
      parallel = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (arg == "--floor-removes-listing") {
      remove_listing = true;
    } else if (arg == "--vantelorix" && i + 1 < argc) {
      binary = argv[++i];
    } else {
      config = arg;
    }
  }
  if (config.empty()) {
    fprintf(stderr,
            "usage: whole_run_bench [--rounds R] [--parallel N] [--vantelorix PATH] "
            "[--floor-removes-listing] CONFIG\n");
    return 2;
  }
  common::RealFileSystem fs;
  std::string text;
  if (!fs.read_file(config, &text)) {
    fprintf(stderr, "cannot read %s\n", config.c_str());
    return 2;
  }
  Settings settings;
  StringConsole quiet;
  read_configuration(text, config, &settings, &quiet, &fs);
  finish_configuration(&settings, &quiet);
  auto commands = floor_commands(settings);
  printf("%s: %zu engine runs per whole run\n", config.c_str(), commands.size());
  std::string parallel_config = parallel > 1 ? with_parallel_runs(config, parallel) : "";

  std::vector<double> ratios, parallel_ratios;
  for (int round = 1; round <= rounds; ++round) {
    // Alternate which goes first, so that neither always meets a warm or a
    // cold machine.
    Timed run;
    double floor = 0;
    if (round % 2 == 1) {
      run = time_vantelorix(binary, config);
      floor = time_floor(commands, remove_listing);
    } else {
      floor = time_floor(commands, remove_listing);
      run = time_vantelorix(binary, config);
    }
    ratios.push_back(run.seconds / floor);
    printf("round %d: vantelorix %.2f s (exit %d, peak %.1f MB), floor %.2f s, ratio %.3f", round,
           run.seconds, run.exit_code, run.peak_kb / 1024.0, floor, run.seconds / floor);
    if (!parallel_config.empty()) {
      Timed par = time_vantelorix(binary, parallel_config);
      parallel_ratios.push_back(par.seconds / run.seconds);
      printf("; %u at a time %.2f s (exit %d), against one at a time %.3f", parallel,
             par.seconds, par.exit_code, par.seconds / run.seconds);
    }
    printf("\n");
    fflush(stdout);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  printf("median ratio to the floor: %.3f\n", median(ratios));
  if (!parallel_ratios.empty()) {
    printf("median ratio of %u at a time to one at a time: %.3f\n", parallel, median(parallel_ratios));
  }
  if (!parallel_config.empty()) unlink(parallel_config.c_str());
  return 0;
}
