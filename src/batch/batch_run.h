// The batch driver of vantelorix-batch: a chart list, a template
// configuration and an output folder. Each chart of the list (or of this
// run's shard) gets its Astrolog chart file and, from the same passes as a
// vantelorix run, its table OUTDIR/<identifier>.csv, byte for byte the
// table vantelorix writes for that chart file and configuration. Charts
// run several at once, each on a thread with a runner of its own; one
// progress bar covers the whole batch. The manifest records what became of
// each chart, so that a batch run again skips the charts already done.
#ifndef VANTELORIX_BATCH_BATCH_RUN_H_
#define VANTELORIX_BATCH_BATCH_RUN_H_

#include <functional>
#include <memory>
#include <string>

namespace common {
class FileSystem;
}

namespace vantelorix {

class BatchFolders;
class ChartEngine;
class CommandRunner;
class Console;
class HeldLock;

/// What a batch talks to outside its memory. The runners are made on the
/// thread that uses them.
struct BatchEnv {
  Console* console;
  common::FileSystem* fs;
  BatchFolders* folders;
  /// Waits for the lock on the file `path` (shards share the manifest); it
  /// is held while the result lives.
  std::function<std::unique_ptr<HeldLock>(const std::string& path)> take_lock;
  /// Seconds on a steady clock; called from every thread.
  std::function<double()> clock;
  /// A runner of outside programs, one per chart computed at once.
  std::function<std::unique_ptr<CommandRunner>()> make_process_runner;
  /// The engine inside this program for one run at a time; empty, or
  /// giving null, when it is not built in.
  std::function<std::unique_ptr<CommandRunner>(unsigned runs)> make_builtin_runner;
  /// The same for one chart after another, its listings in memory; empty,
  /// or giving null, when it is not built in.
  std::function<std::unique_ptr<ChartEngine>(common::FileSystem* fs)> make_chart_engine;
};

/// Runs the program with its command line; returns the exit code: 0 when
/// every chart succeeded (or was done already), 1 when some failed, 2 when
/// nothing could be started (a usage error, a list or template that cannot
/// be read, an identifier used twice).
int batch_main(int argc, const char* const* argv, const BatchEnv& env);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_BATCH_RUN_H_
