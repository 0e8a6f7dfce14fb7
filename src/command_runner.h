// The process seam: starting the outside program for one day and waiting for
// it. Programs are started directly, without a command processor, so that no
// character of a configured path can change what is run, and a process per
// run is saved. Tests use a fake that records the command lines it is given.
#ifndef VANTELORIX_COMMAND_RUNNER_H_
#define VANTELORIX_COMMAND_RUNNER_H_

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "listing_reader.h"
#include "process_end.h"

namespace common {
class FileSystem;
}

namespace vantelorix {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  /// Starts the program `argv[0]` with the arguments that follow. Returns
  /// false, with the reason in `*error`, when it cannot be started at all.
  virtual bool start(const std::vector<std::string>& argv, int* job, std::string* error) = 0;
  /// Waits until `job` has ended and tells how it ended.
  virtual ProcessEnd wait(int job) = 0;
  /// The file system to read the runs' listings through, given the one the
  /// programs write to: `disk` itself, or a runner's own view that keeps
  /// them in memory (and leaves on `disk` what the runs would have left).
  virtual common::FileSystem* listing_files(common::FileSystem* disk) { return disk; }
  /// The runs started from now on are of the next sampled day.
  virtual void next_day() {}
  /// The transit lines of the listing the last run left at `path`, read
  /// already, for a runner that has them without the text: false to read
  /// the listing through listing_files().
  virtual bool take_listing_entries(const std::string& /*path*/,
                                    std::vector<ListingEntry>* /*entries*/) {
    return false;
  }
};

/// Runs programs as child processes of this one.
class ProcessRunner : public CommandRunner {
 public:
  /// With `hold_messages`, what a run writes to standard error is held back:
  /// given with the end of a run that failed, so that its caller can name
  /// the cause where it reports the failure, and shown when the run has
  /// ended otherwise. Without it, or on Windows, the messages go straight
  /// to the console.
  explicit ProcessRunner(bool hold_messages = false) : hold_messages_(hold_messages) {}
  ~ProcessRunner() override;

  bool start(const std::vector<std::string>& argv, int* job, std::string* error) override;
  ProcessEnd wait(int job) override;

 private:
  bool hold_messages_;
#ifndef _WIN32
  // The file each run under way writes its messages to, by its job number.
  std::map<int, std::FILE*> messages_;
#endif
#ifdef _WIN32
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
