/*
 * Keeps up to N engine runs going while handing their listings back in date order. start_runs
 * fills every free slot with the next run, removing that slot's listing first. next then waits
 * only on the oldest queued run, reads its listing and frees its slot, so later runs may finish
 * first yet are handed over after it. Free slots form a stack, so the slot freed most recently is
 * reused first. A failed start stops all further starts, and the destructor waits for runs still
 * going.
 */
#include "run_pool.h"

#include "command_runner.h"
#include "file_system.h"

namespace vantelorix {

std::string slot_listing_path(const std::string& listing, unsigned slot) {
  size_t slash = listing.find_last_of(common::kFolderSeparators);
  size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  // rfind searches the whole path and may find a dot in a folder name; the check against
  // name_start then treats it as none, so "work.d/out" with slot 2 gives "work.d/out-2".
  size_t dot = listing.rfind('.');
  std::string suffix = "-" + std::to_string(slot);
  // A dot that starts the name (".listing") begins no extension.
  if (dot == std::string::npos || dot <= name_start) return listing + suffix;
  return listing.substr(0, dot) + suffix + listing.substr(dot);
}

// Wraps a one-run command builder as a builder for one run a day that ignores the run index.
RunPool::RunPool(CommandRunner* runner, common::FileSystem* fs, const CalendarWalk& walk,
                 unsigned slots, std::string listing, CommandFor command_for)
    : RunPool(runner, fs, walk, slots, std::move(listing), 1,
              [command_for = std::move(command_for)](const Date& date, unsigned,
                                                     const std::string& path) {
                return command_for(date, path);
              }) {}

RunPool::RunPool(CommandRunner* runner, common::FileSystem* fs, const CalendarWalk& walk,
                 unsigned slots, std::string listing, unsigned runs_per_day,
                 RunCommandFor command_for)
    : runner_(*runner),
      fs_(*fs),
      walk_(walk),
      slots_(slots),
      listing_(std::move(listing)),
      runs_per_day_(runs_per_day),
      command_for_(std::move(command_for)),
      next_date_(walk.start),
      more_(!end_reached(walk.start, walk.end)) {
  // Slot 1 is taken first.
  for (unsigned slot = slots_; slot >= 1; --slot) free_slots_.push_back(slot);
}

RunPool::~RunPool() {
  // A run left going could still write its listing after the caller has
  // reported the failure and ended.
  for (const Running& run : running_) {
    // A run whose start failed has no job to wait for.
    if (run.start_error.empty()) runner_.wait(run.job);
  }
}

std::string RunPool::listing_path(unsigned slot) const {
  // With one slot the listing path is used as given, without a suffix.
  return slots_ == 1 ? listing_ : slot_listing_path(listing_, slot);
}

void RunPool::start_runs() {
  while (more_ && !free_slots_.empty()) {
    // The runner hears of a new day only before that day's first run.
    if (next_run_ == 0) runner_.next_day();
    Running run{next_date_, next_run_, free_slots_.back(), 0, ""};
    free_slots_.pop_back();
    std::string listing = listing_path(run.slot);
    // A run that writes no listing must not leave an older day's to be read.
    fs_.remove_file(listing);
    // A failed start is still queued, so next hands it over after the days before it; clearing
    // more_ stops every later start.
    if (!runner_.start(command_for_(run.date, run.run, listing), &run.job, &run.start_error)) {
      // A runner that gives no reason gets a generic one, so a non-empty start_error marks every
      // failed start.
      if (run.start_error.empty()) run.start_error = "cannot be started";
      more_ = false;
    }
    running_.push_back(run);
    // The date moves on by the walk's interval only after the last run of a day.
    if (++next_run_ < runs_per_day_) continue;
    next_run_ = 0;
    advance_by_interval(&next_date_, walk_.end, walk_.interval);
    more_ = more_ && !end_reached(next_date_, walk_.end);
  }
}

bool RunPool::next(FinishedDay* day) {
  start_runs();
  // Empty only when every day has been handed over, or after a failed start has been handed over,
  // since nothing more starts.
  if (running_.empty()) return false;
  Running oldest = running_.front();
  running_.pop_front();
  day->date = oldest.date;
  day->run = oldest.run;
  day->start_error = oldest.start_error;
  day->has_listing = false;
  day->has_entries = false;
  day->end = ProcessEnd{};
  day->listing_path = listing_path(oldest.slot);
  // The slot of a day that never started is not freed; no later run starts anyway.
  if (!oldest.start_error.empty()) return true;
  day->end = runner_.wait(oldest.job);
  // Entries the runner has already parsed take precedence; the listing file is read as text only
  // when there are none.
  day->has_entries = runner_.take_listing_entries(day->listing_path, &day->entries);
  day->has_listing =
      day->has_entries || fs_.read_file(day->listing_path, &day->listing);
  // The slot is freed only after its listing has been read, so the next start_runs cannot remove
  // that listing first.
  free_slots_.push_back(oldest.slot);
  return true;
}

}  // namespace vantelorix
