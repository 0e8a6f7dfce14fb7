// The process seam: starting the outside program for one day and waiting for
// it. Programs are started directly, without a command processor, so that no
// character of a configured path can change what is run, and a process per
// run is saved. Tests use a fake that records the command lines it is given.
#ifndef VANTELORIX_COMMAND_RUNNER_H_
#define VANTELORIX_COMMAND_RUNNER_H_

#include <map>
#include <string>
#include <vector>

#include "process_end.h"

namespace vantelorix {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  /// Starts the program `argv[0]` with the arguments that follow. Returns
  /// false, with the reason in `*error`, when it cannot be started at all.
  virtual bool start(const std::vector<std::string>& argv, int* job, std::string* error) = 0;
  /// Waits until `job` has ended and tells how it ended.
  virtual ProcessEnd wait(int job) = 0;
};

/// Runs programs as child processes of this one.
class ProcessRunner : public CommandRunner {
 public:
  bool start(const std::vector<std::string>& argv, int* job, std::string* error) override;
  ProcessEnd wait(int job) override;

#ifdef _WIN32
 private:
  // The handles of each run under way, by its job number.
  struct Run {
    void* process;
    void* job;
  };
  std::map<int, Run> processes_;
#endif
};

}  // namespace vantelorix

#endif  // VANTELORIX_COMMAND_RUNNER_H_
