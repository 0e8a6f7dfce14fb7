// The run driver: the whole course of a run, from the banner to "Done." or
// the error exit. It reads the configuration, counts the sampled days,
// creates the table, runs the pre-scan pass of smart mode and the table
// pass, and ends the run. Each pass runs the outside program once per
// sampled day and hands the day's listing to the combination pass.
#ifndef VANTELORIX_DOS_CODE_H_
#define VANTELORIX_DOS_CODE_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar.h"

namespace common {
class FileSystem;
}

namespace vantelorix {

class CommandRunner;
class Console;

/// What a run talks to outside its own memory.
struct RunEnv {
  Console* console;
  common::FileSystem* fs;
  CommandRunner* runner;
  /// Processor cores, for "parallel_runs= 0".
  unsigned cores = 1;
  /// The runner of "astrolog_commandline= builtin" for up to N runs at
  /// once; empty, or giving null, when the engine is not built in.
  std::function<std::unique_ptr<CommandRunner>(unsigned runs)> make_builtin_runner;
};

/// Runs the program with its command line; returns the exit code.
int vantelorix_main(int argc, const char* const* argv, const RunEnv& env);

}  // namespace vantelorix

#endif  // VANTELORIX_DOS_CODE_H_
