/*
 * Starts a program for one sampled day as a direct child of this process and waits for it to end,
 * plus a splitter that turns a command line into argument words. start() registers each started
 * child with track_child() and wait() removes it again with untrack_child(), so every successful
 * start needs a matching wait.
 */
#include "command_runner.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#error "A Windows build needs a ProcessRunner on CreateProcess; the seam is ready for it."
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include "interrupt.h"

// Splits at single spaces only, with no quoting: runs of spaces are skipped, so "  a  b " gives
// {"a", "b"}, and an empty or all-space line gives no words.
std::vector<std::string> split_command_line(const std::string& command_line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < command_line.size()) {
    size_t start = command_line.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    size_t end = command_line.find(' ', start);
    if (end == std::string::npos) end = command_line.size();
    words.push_back(command_line.substr(start, end - start));
    pos = end;
  }
  return words;
}

bool ProcessRunner::start(const std::vector<std::string>& argv, int* job, std::string* error) {
  if (argv.empty()) {
    *error = "empty command line";
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn, unlike posix_spawnp, does no PATH search, so argv[0] must be a path to the
  // program itself.
  int rc = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    *error = strerror(rc);
    return false;
  }
  track_child(pid);
  *job = static_cast<int>(pid);
  return true;
}

void ProcessRunner::wait(int job) {
  int status = 0;
  // Retries only when a signal interrupts the wait; any other failure falls through to untracking.
  while (waitpid(static_cast<pid_t>(job), &status, 0) < 0 && errno == EINTR) {
  }
  untrack_child(static_cast<pid_t>(job));
}
