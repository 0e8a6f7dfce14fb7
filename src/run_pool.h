// The ordered pool of engine runs: up to N runs of the outside program go at
// once, one per slot, yet each day's listing is handed over strictly in date
// order, so what the user sees is the same for any number of slots. With more
// than one slot each slot has its own listing path, so that runs under way
// never write over each other's listings.
//
// A day may take several runs (one per clock of the table); they are
// started and handed over in turn, a day's runs one after the other.
//
// A day whose run cannot be started is handed over in its turn, after the
// days before it, and no later day is started. Runs still under way when the
// pool ends (because the caller stopped on a failure) are waited for.
#ifndef VANTELORIX_RUN_POOL_H_
#define VANTELORIX_RUN_POOL_H_

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "calendar.h"
#include "listing_reader.h"
#include "process_end.h"

namespace common {
class FileSystem;
}

namespace vantelorix {

class CommandRunner;

/// Where run slot `slot` (1 to N) writes its listing when N runs go at once:
/// the listing path with "-k" before its extension.
std::string slot_listing_path(const std::string& listing, unsigned slot);

/// A day whose run has ended.
struct FinishedDay {
  Date date;
  /// Which of the day's runs this is, from 0.
  unsigned run = 0;
  /// Why the run could not be started; empty when it ran.
  std::string start_error;
  /// How the run ended.
  ProcessEnd end;
  /// Where the run was to write its listing.
  std::string listing_path;
  /// False when the run left no listing that could be read.
  bool has_listing = false;
  /// The day's listing; its storage is reused from day to day.
  std::string listing;
  /// Whether the runner gave the listing's transit lines, read already, in
  /// `entries` instead of its text.
  bool has_entries = false;
  std::vector<ListingEntry> entries;
};

class RunPool {
 public:
  /// The command line of one day's run, writing its listing to `listing`.
  using CommandFor =
      std::function<std::vector<std::string>(const Date& date, const std::string& listing)>;

  /// A pool over the sampled days of `walk`, keeping up to `slots` runs
  /// going, with listings at `listing` (or beside it, one per slot).
  RunPool(CommandRunner* runner, common::FileSystem* fs, const CalendarWalk& walk,
          unsigned slots, std::string listing, CommandFor command_for);
  /// The command line of run `run` (from 0) of a day.
  using RunCommandFor = std::function<std::vector<std::string>(
      const Date& date, unsigned run, const std::string& listing)>;
  /// A pool with `runs_per_day` runs for every sampled day.
  RunPool(CommandRunner* runner, common::FileSystem* fs, const CalendarWalk& walk,
          unsigned slots, std::string listing, unsigned runs_per_day,
          RunCommandFor command_for);
  ~RunPool();
  RunPool(const RunPool&) = delete;
  RunPool& operator=(const RunPool&) = delete;

  /// Hands over the next day in date order once its run has ended. False
  /// when every day has been handed over, or after a day that could not start.
  bool next(FinishedDay* day);

 private:
  struct Running {
    Date date;
    unsigned run;
    unsigned slot;
    int job;
    std::string start_error;
  };

  void start_runs();
  std::string listing_path(unsigned slot) const;

  CommandRunner& runner_;
  common::FileSystem& fs_;
  CalendarWalk walk_;
  unsigned slots_;
  std::string listing_;
  unsigned runs_per_day_;
  RunCommandFor command_for_;
  std::deque<Running> running_;
  std::vector<unsigned> free_slots_;
  Date next_date_;
  unsigned next_run_ = 0;
  bool more_;
};

}  // namespace vantelorix

#endif  // VANTELORIX_RUN_POOL_H_
