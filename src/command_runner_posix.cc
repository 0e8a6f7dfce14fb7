#include "command_runner.h"

#include <cerrno>
#include <cstring>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;

#include "interrupt.h"

namespace vantelorix {

bool ProcessRunner::start(const std::vector<std::string>& argv, int* job, std::string* error) {
  if (argv.empty()) {
    *error = "empty command line";
    return false;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // An interruption between the start and track_child() would leave the
  // new run going after Vantelorix has ended, so the interrupting signals
  // wait until the child is tracked. The child itself starts with the mask this
  // process had before, not with the signals blocked.
  sigset_t interrupts = common::interrupt_signal_set(), old_mask;
  sigprocmask(SIG_BLOCK, &interrupts, &old_mask);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &old_mask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc == 0) common::track_child(pid);
  sigprocmask(SIG_SETMASK, &old_mask, nullptr);
  if (rc != 0) {
    *error = strerror(rc);
    return false;
  }
  *job = static_cast<int>(pid);
  return true;
}

ProcessEnd ProcessRunner::wait(int job) {
  int status = 0;
  pid_t waited = -1;
  do {
    waited = waitpid(static_cast<pid_t>(job), &status, 0);
  } while (waited < 0 && errno == EINTR);
  common::untrack_child(static_cast<pid_t>(job));
  if (waited < 0) return ProcessEnd{};
  if (WIFEXITED(status)) return ProcessEnd::exited(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return ProcessEnd::signaled(WTERMSIG(status));
  return ProcessEnd{};
}

}  // namespace vantelorix
