#include <chrono>
#include <cstdio>

#include "batch_folders.h"
#include "batch_run.h"
#include "builtin_runner.h"
#include "command_runner.h"
#include "console.h"
#include "console_setup.h"
#include "file_lock.h"
#include "file_system.h"
#include "interrupt.h"

int main(int argc, char** argv) {
  using namespace vantelorix;
  common::install_interrupt_handlers();
  // Names and paths are UTF-8.
  common::set_up_console();
  StdConsole console;
  common::RealFileSystem fs;

  RealBatchFolders folders;
  auto take_lock = [](const std::string& path) -> std::unique_ptr<HeldLock> {
    return std::make_unique<FileLock>(path);
  };
  auto clock = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  BatchEnv env{&console,
               &fs,
               &folders,
               take_lock,
               clock,
               [] { return std::make_unique<ProcessRunner>(true); },
               make_builtin_runner,
               make_chart_engine};
  int code = batch_main(argc, argv, env);
  fflush(stdout);
  return code;
}
