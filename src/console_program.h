// How vantelorix and vantelorix-batch start and end: interrupts are handled
// (an interrupted run leaves no temporary file), the console takes UTF-8,
// the run gets the real console and file system, and standard output is
// flushed before the exit code is returned.
#ifndef VANTELORIX_CONSOLE_PROGRAM_H_
#define VANTELORIX_CONSOLE_PROGRAM_H_

#include <functional>

#include "console.h"
#include "file_system.h"

namespace vantelorix {

/// Sets the program up, runs `run` and returns its exit code.
int run_console_program(const std::function<int(Console*, common::FileSystem*)>& run);

}  // namespace vantelorix

#endif  // VANTELORIX_CONSOLE_PROGRAM_H_
