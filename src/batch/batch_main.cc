/*
 * Entry point of vantelorix-batch: inside run_console_program it builds a BatchEnv of the
 * machine's folders, file locks, steady clock and runners, and returns what batch_main returns.
 */
#include <chrono>

#include "batch_folders.h"
#include "batch_run.h"
#include "builtin_runner.h"
#include "command_runner.h"
#include "console_program.h"
#include "file_lock.h"

int main(int argc, char** argv) {
  using namespace vantelorix;
  return run_console_program([&](Console* console, common::FileSystem* fs) {
    RealBatchFolders folders;
    auto take_lock = [](const std::string& path) -> std::unique_ptr<HeldLock> {
      return std::make_unique<FileLock>(path);
    };
    // Seconds as a double since the steady clock's epoch; only differences between two readings
    // mean anything.
    auto clock = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
    BatchEnv env{console,
                 fs,
                 &folders,
                 take_lock,
                 clock,
                 [] { return std::make_unique<ProcessRunner>(true); },
                 make_builtin_runner,
                 make_chart_engine};
    return batch_main(argc, argv, env);
  });
}
