/*
 * Runs a batch's charts on worker threads, while the calling thread collects the results, draws
 * the one progress bar and calls the checkpoint. Each worker takes the next chart number from a
 * shared atomic counter. It hands each finished ManifestLine to the collector through a
 * mutex-guarded vector and a condition variable, and counts bar units in an atomic that the
 * collector reads on every pass. Once the collector holds as many lines as there are charts, it
 * joins the threads, so each worker's end hook has run before run_chart_workers returns.
 */
#include "batch_workers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "console.h"
#include "interrupt.h"
#include "progress_bar.h"

namespace vantelorix {

namespace {

// What the workers share with the collecting thread.
struct Shared {
  std::mutex mutex;
  std::condition_variable finished_cv;
  std::vector<ManifestLine> finished;
  // Incremented once per claim, so each chart number below charts goes to exactly one worker;
  // larger values only tell a worker to stop.
  std::atomic<size_t> next_chart{0};
  std::atomic<uint64_t> units_done{0};
};

uint32_t units_of(const WorkerProgress& progress, size_t chart) {
  return progress.units_of_chart ? progress.units_of_chart(chart) : progress.units_per_chart;
}

void work_on(unsigned worker, size_t charts, const ChartWork& work,
             const WorkerProgress& progress, Shared* shared) {
  if (work.begin) work.begin(worker);
  for (;;) {
    size_t chart = shared->next_chart++;
    if (chart >= charts) break;
    uint32_t units = 0;
    std::function<void()> day_done = [&] {
      ++units;
      ++shared->units_done;
    };
    ManifestLine line = work.compute(worker, chart, day_done);
    // Example: with 10 units per chart, a compute that fails after 4 day_done calls adds the
    // remaining 6, so the bar still reaches its total.
    uint32_t units_per_chart = units_of(progress, chart);
    // A failed chart's units count as done for the bar.
    if (units < units_per_chart) shared->units_done += units_per_chart - units;
    {
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->finished.push_back(std::move(line));
    }
    shared->finished_cv.notify_one();
  }
  if (work.end) work.end(worker);
}

}  // namespace

void run_chart_workers(unsigned workers, size_t charts, const ChartWork& work,
                       const WorkerProgress& progress) {
  if (charts == 0) return;
  Shared shared;
  std::vector<std::thread> threads;
  {
    // Interrupts are for this thread: the workers start with them held.
    common::InterruptsHeld held;
    for (unsigned worker = 1; worker <= workers; ++worker) {
      threads.emplace_back(work_on, worker, charts, std::cref(work), std::cref(progress),
                           &shared);
    }
  }
  Console& console = *progress.console;
  uint64_t total = 0;
  for (size_t chart = 0; chart < charts; ++chart) total += units_of(progress, chart);
  ProgressBar bar(static_cast<uint32_t>(std::min<uint64_t>(total, UINT32_MAX)));
  uint64_t shown = 0;
  double last_checkpoint = progress.clock();
  size_t collected = 0;
  for (;;) {
    std::vector<ManifestLine> lines;
    {
      std::unique_lock<std::mutex> lock(shared.mutex);
      // Wakes on a notify or after 200 ms at the latest, so the bar is redrawn even while no chart
      // finishes; the swap takes every line queued so far and leaves the vector empty for the
      // workers.
      shared.finished_cv.wait_for(lock, std::chrono::milliseconds(200));
      lines.swap(shared.finished);
    }
    collected += lines.size();
    for (ManifestLine& line : lines) progress.finished(std::move(line));
    uint64_t done = std::min<uint64_t>(shared.units_done.load(), UINT32_MAX);
    // The bar takes one step per unit, and steps without heading or marks print nothing; the count
    // is clamped like the total, so it never passes the bar's end.
    for (; shown < done; ++shown) {
      ProgressStep step = bar.advance();
      if (step.heading.empty() && step.marks == 0) continue;
      console.print(step.text());
      console.flush();
    }
    if (collected == charts) break;
    // Only a pass that brought new lines can checkpoint, so idle waits never trigger one.
    if (!lines.empty() && progress.clock() - last_checkpoint > progress.checkpoint_seconds) {
      progress.checkpoint();
      last_checkpoint = progress.clock();
    }
  }
  // A worker may still be running its end hook after its last line was queued.
  for (std::thread& thread : threads) thread.join();
  if (shown > 0) console.print("\n");
}

}  // namespace vantelorix
