#include "chart_table.h"

#include <memory>
#include <string>

#include "command_runner.h"
#include "console.h"
#include "error_exit.h"
#include "file_system.h"
#include "guarded_output.h"
#include "interrupt.h"
#include "path_folder.h"
#include "run_pool.h"
#include "table_pass.h"
#include "transit/combination_pass.h"

namespace vantelorix {

namespace {

// The table being written, replacing the target only once complete.
class TableOutput {
 public:
  void create(common::FileSystem* fs, Console* console, const std::string& target) {
    file = std::make_unique<common::GuardedOutput>(fs, target);
    if (file->open() != common::GuardedOutput::OpenResult::kOpen) {
      // The message below is the one users know; this line names the file.
      console->print_error("vantelorix: cannot write the table " + target +
                           common::folder_note(target) + "\n");
      throw ErrorExit(
          "\nAn error occured when I tried to open the Vantelorix output file.\n"
          "Please check filename and path.\n");
    }
  }

  std::unique_ptr<common::GuardedOutput> file;
};

class ChartTable {
 public:
  ChartTable(const Settings& settings, const ChartTableEnv& env)
      : s_(settings), env_(env) {}

  void write();

 private:
  void keep_clocks_with_columns();
  void run_pass(int mode);
  void finish_run();
  void finish_day(int mode);
  void close_table();

  const Settings& s_;
  const ChartTableEnv& env_;
  TransitTable table_;
  std::vector<common::Clock> clocks_;
  TableOutput output_;
  FinishedDay day_run_;
  DayTransits day_;
  std::string row_;
};

void ChartTable::write() {
  if (env_.interrupt_message) {
    const std::string& table = s_.vantelorix_output;
    // A FIFO there is refused below; opened to be read, it would wait.
    bool earlier = !env_.fs->is_special(table) && env_.fs->can_read(table);
    common::set_interrupt_message(earlier
                              ? "\nvantelorix: interrupted: the earlier table " + table +
                                    " is kept as it was\n"
                              : "\nvantelorix: interrupted: no table was written\n");
  }
  output_.create(env_.fs, env_.console, s_.vantelorix_output);
  table_.combinations = common::selected_combinations(selection_of(s_));
  clocks_ = pass_clocks(s_);
  table_.smart_mode = s_.smart_mode == 1;
  table_.threshold = s_.smart_mode_minimum_power;
  if (table_.smart_mode) {
    if (env_.pass_started) env_.pass_started(kPreScanMode);
    run_pass(kPreScanMode);
    conclude_pre_scan(table_.relevant, env_.console);
  }
  if (table_.smart_mode) keep_clocks_with_columns();
  if (env_.pass_started) env_.pass_started(kRowMode);
  row_.clear();
  write_header_line(table_, &row_);
  output_.file->write(row_);
  run_pass(kRowMode);
  close_table();
  if (env_.interrupt_message) common::set_interrupt_message("");
}

// A clock none of whose combinations became a column needs no run in the
// table pass. (A table of transits alone always has a column by then: the
// pre-scan stops a run that found none.)
void ChartTable::keep_clocks_with_columns() {
  std::vector<common::Clock> kept;
  for (common::Clock clock : clocks_) {
    bool used = false;
    for (const common::Combination& c : table_.combinations) {
      used = used || (c.clock == clock && table_.has_column(c));
    }
    if (used) kept.push_back(clock);
  }
  clocks_ = kept;
}

// The pool keeps the runs going, each clock's run of a day after the other;
// the listings come back in date order.
void ChartTable::run_pass(int mode) {
  const unsigned runs = static_cast<unsigned>(clocks_.size());
  RunPool pool(env_.runner, env_.runner->listing_files(env_.fs), CalendarWalk{s_.start, s_.end, s_.interval}, env_.slots,
               s_.astrolog_output, runs,
               [&](const Date& date, unsigned run, const std::string& listing) {
                 return clock_pass_command(s_, clocks_[run], date, listing);
               });
  while (pool.next(&day_run_)) {
    finish_run();
    if (day_run_.run + 1 < runs) continue;
    finish_day(mode);
    if (env_.day_done) env_.day_done();
  }
}

void ChartTable::finish_run() {
  if (!day_run_.start_error.empty()) {
    throw ErrorExit("\nError: Could not start Astrolog: " + s_.commandline + "\n   " +
                    day_run_.start_error +
                    "\nPlease check astrolog_commandline= in the configuration file.\n");
  }
  if (!day_run_.has_listing) {
    // The message below is the one users know; these lines say what
    // happened: the engine's own words, when the runner held them back,
    // then the run's end.
    const std::string& said = day_run_.end.message;
    if (!said.empty()) env_.console->print_error(said.back() == '\n' ? said : said + "\n");
    env_.console->print_error("vantelorix: the engine run for " + format_date(day_run_.date) +
                              " left no readable listing at " + day_run_.listing_path + "; " +
                              describe_end(day_run_.end) + "\n");
    throw ErrorExit(
        "\nAn error occured when I tried to open the Astrolog output file.\n"
        "Please check filename and path.\n");
  }
  if (day_run_.run == 0) day_.clear();
  if (day_run_.has_entries) {
    add_entries(day_run_.entries, clocks_[day_run_.run], &day_);
  } else {
    add_listing(day_run_.listing, clocks_[day_run_.run], &day_);
  }
}

void ChartTable::finish_day(int mode) {
  if (mode == kPreScanMode) {
    pre_scan_day(&table_, day_);
    return;
  }
  row_.clear();
  write_day_row(table_, day_run_.date, day_, &row_);
  output_.file->write(row_);
}

void ChartTable::close_table() {
  using Result = common::GuardedOutput::CommitResult;
  std::string temp_path = output_.file->temp_path();
  Result result = output_.file->commit();
  if (result == Result::kWriteFailed) {
    // The message users know stays as it was; the line on standard error
    // says which file and why.
    std::string reason = output_.file->failure();
    env_.console->print_error("\nvantelorix: cannot write " + s_.vantelorix_output +
                              (reason.empty() ? "" : ": " + reason) + "\n");
    throw ErrorExit("Error: Could not close Vantelorix output file!");
  }
  if (result == Result::kRenameFailed) {
    // The complete table is kept under its temporary name, not removed.
    output_.file->keep();
    throw ErrorExit("\nError: Could not replace the Vantelorix output file " +
                    s_.vantelorix_output + ".\nThe complete table is in " + temp_path + "\n");
  }
}

}  // namespace

std::vector<std::string> table_pass_command(const Settings& settings, const Date& date,
                                            const std::string& listing) {
  return clock_pass_command(settings, common::kTransitClock, date, listing);
}

std::vector<std::string> clock_pass_command(const Settings& settings, common::Clock clock,
                                            const Date& date, const std::string& listing) {
  std::vector<std::string> command = {settings.commandline};
  std::vector<std::string> args = common::clock_pass_arguments(
      common::TablePass{settings.astrolog_datfile, settings.input_data}, date, clock,
      selection_of(settings).moving[clock], listing);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

std::vector<common::Clock> pass_clocks(const Settings& settings) {
  // A table of transits alone runs its one pass even with no transiting
  // body, as it always did.
  std::vector<common::Clock> clocks;
  if (settings.tplanets != 0 || (settings.pplanets == 0 && settings.dplanets == 0)) {
    clocks.push_back(common::kTransitClock);
  }
  if (settings.pplanets != 0) clocks.push_back(common::kProgressedClock);
  if (settings.dplanets != 0) clocks.push_back(common::kDirectedClock);
  return clocks;
}

void write_chart_table(const Settings& settings, const ChartTableEnv& env) {
  ChartTable(settings, env).write();
}

}  // namespace vantelorix
