#include "command_runner.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;

#include "interrupt.h"

namespace vantelorix {

namespace {

// A nameless file for a run's messages, not passed on to the other runs.
std::FILE* messages_file() {
  std::FILE* file = std::tmpfile();
  if (file) fcntl(fileno(file), F_SETFD, FD_CLOEXEC);
  return file;
}

std::string read_back(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

}  // namespace

ProcessRunner::~ProcessRunner() {
  for (auto& [job, file] : messages_) std::fclose(file);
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
  // An interruption between the start and track_child() would leave the
  // new run going after Vantelorix has ended, so the interrupting signals
  // wait until the child is tracked. The child itself starts with the mask this
  // process had before, not with the signals blocked.
  sigset_t interrupts = interrupt_signal_set(), old_mask;
  sigprocmask(SIG_BLOCK, &interrupts, &old_mask);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigmask(&attr, &old_mask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  // Without a file for them, the messages go to the console after all.
  std::FILE* messages = hold_messages_ ? messages_file() : nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (messages) posix_spawn_file_actions_adddup2(&actions, fileno(messages), STDERR_FILENO);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (messages && rc == 0) messages_[static_cast<int>(pid)] = messages;
  else if (messages) std::fclose(messages);
  if (rc == 0) track_child(pid);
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
  untrack_child(static_cast<pid_t>(job));
  ProcessEnd end;
  if (waited >= 0 && WIFEXITED(status)) end = ProcessEnd::exited(WEXITSTATUS(status));
  if (waited >= 0 && WIFSIGNALED(status)) end = ProcessEnd::signaled(WTERMSIG(status));
  auto held = messages_.find(job);
  if (held != messages_.end()) {
    std::string text = read_back(held->second);
    messages_.erase(held);
    bool worked = end.kind == ProcessEnd::Kind::kExited && end.code == 0;
    if (worked) {
      std::fwrite(text.data(), 1, text.size(), stderr);
    } else {
      end.message = std::move(text);
    }
  }
  return end;
}

}  // namespace vantelorix
