// The `builtin` program: with "astrolog_commandline= builtin" each day's
// listing is computed by the bundled engine inside vantelorix, from the very
// argument list the run would have started a program with, and written to
// the same listing path, with the engine's messages on standard error and
// its exit code, so the rest of the run cannot tell it from a run of
// build/transit-engine. It sits behind the process seam like the process
// runner.
//
// Several runs at once go to threads, each with an engine context of its own:
// the Swiss Ephemeris as Debian builds it keeps its state per thread. One run
// at a time reads the engine's files once per sampled day (as next_day()
// tells), and, asked for listing_files(), keeps the runs in memory: the table
// takes their transit lines without their text (take_listing_entries()), and
// the last listing is left at its path when the runner ends.
#ifndef VANTELORIX_BUILTIN_RUNNER_H_
#define VANTELORIX_BUILTIN_RUNNER_H_

#include <memory>
#include <string>

#include "builtin_program.h"
#include "command_runner.h"

namespace common {
class FileSystem;
}

namespace vantelorix {

/// The word that names the engine inside vantelorix as the program to run.
using common::kBuiltinProgram;

/// A runner that computes up to `threads` days at once with the engine
/// inside this program; null when this program was built without the
/// engine.
std::unique_ptr<CommandRunner> make_builtin_runner(unsigned threads);

/// The engine for one chart after another on the calling thread, as a batch
/// of charts runs it: each day's listing stays in memory, served by
/// file_system() at its listing path instead of going through the disk,
/// and each file the engine reads (the chart, the settings, astrolog.as) is
/// read once per chart. The table is the same as with make_builtin_runner;
/// only a file changed while its chart is computed goes unseen.
class ChartEngine : public CommandRunner {
 public:
  /// The file system of the chart's passes: `fs` with the listings.
  virtual common::FileSystem* file_system() = 0;
  /// Files are read again from the next run on.
  virtual void next_chart() = 0;
};

/// Null when this program was built without the engine.
std::unique_ptr<ChartEngine> make_chart_engine(common::FileSystem* fs);

}  // namespace vantelorix

#endif  // VANTELORIX_BUILTIN_RUNNER_H_
