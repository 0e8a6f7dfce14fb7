/*
 * Starts the program: the console wrapper supplies a console and a file system, and the run uses a
 * runner for outside processes.
 */
#include <thread>

#include "builtin_runner.h"
#include "command_runner.h"
#include "console_program.h"
#include "dos_code.h"

int main(int argc, char** argv) {
  using namespace vantelorix;
  return run_console_program([&](Console* console, common::FileSystem* fs) {
    ProcessRunner runner;
    // hardware_concurrency may return zero when the count cannot be determined.
    RunEnv env{console, fs, &runner, std::thread::hardware_concurrency(), make_builtin_runner};
    return vantelorix_main(argc, argv, env);
  });
}
