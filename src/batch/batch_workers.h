// The charts of a batch computed several at once: each worker thread takes
// the next chart not yet taken, and the thread that started them collects
// the results as they come, draws the one progress bar of the whole batch
// (each chart counts the same number of units, a failed one too) and now
// and then lets the caller bring the manifest up to date, so that an
// interrupted batch keeps most of what it did. Interrupts stay with the
// collecting thread: the workers start with them held.
#ifndef VANTELORIX_BATCH_BATCH_WORKERS_H_
#define VANTELORIX_BATCH_BATCH_WORKERS_H_

#include <cstddef>
#include <cstdint>
#include <functional>

#include "manifest.h"

namespace vantelorix {

class Console;

/// The work of one thread: `begin` on the thread before its first chart,
/// `compute` for each chart it takes (calling `day_done` as each unit of the
/// chart is done), `end` after its last.
struct ChartWork {
  std::function<void(unsigned worker)> begin;
  std::function<ManifestLine(unsigned worker, size_t chart, const std::function<void()>& day_done)>
      compute;
  std::function<void(unsigned worker)> end;
};

struct WorkerProgress {
  Console* console = nullptr;
  /// Units of the bar per chart.
  uint32_t units_per_chart = 0;
  /// When given, the units of each chart (by its number) instead.
  std::function<uint32_t(size_t chart)> units_of_chart;
  /// Seconds on a steady clock.
  std::function<double()> clock;
  /// On the collecting thread, each chart's result as it comes.
  std::function<void(ManifestLine line)> finished;
  /// On the collecting thread, at most every `checkpoint_seconds` while
  /// charts finish.
  std::function<void()> checkpoint;
  double checkpoint_seconds = 5;
};

/// Computes charts 0 .. charts-1 on `workers` threads (1 .. workers) and
/// returns when every chart is done and every thread has ended.
void run_chart_workers(unsigned workers, size_t charts, const ChartWork& work,
                       const WorkerProgress& progress);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_BATCH_WORKERS_H_
