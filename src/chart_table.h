// One chart's table: the passes of a run once its configuration is read and
// its runner chosen. The table is created through the safe replace, the
// pre-scan pass of smart mode picks the columns, the table pass writes a row
// per sampled day, and the table replaces the earlier one only when
// complete. vantelorix makes one table per run; vantelorix-batch one per
// chart of a list, several at once, each on a thread of its own.
//
// What the user sees (the pass headings, the progress) is left to hooks, so
// that vantelorix prints a bar per pass and the batch one for the whole list.
#ifndef VANTELORIX_CHART_TABLE_H_
#define VANTELORIX_CHART_TABLE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config.h"

namespace common {
class FileSystem;
}

namespace vantelorix {

class CommandRunner;
class Console;

struct ChartTableEnv {
  /// Gets the pre-scan's account and the explanation of a failed run.
  Console* console = nullptr;
  common::FileSystem* fs = nullptr;
  CommandRunner* runner = nullptr;
  /// Engine runs kept going at once.
  unsigned slots = 1;
  /// Sampled days of the range, as counted before.
  uint32_t days = 0;
  /// Called before each pass with its mode (kPreScanMode, kRowMode).
  std::function<void(int mode)> pass_started;
  /// Called as each sampled day of a pass is done.
  std::function<void()> day_done;
  /// An interrupt says whether the earlier table was kept; the batch, with
  /// many tables at once, says what it keeps itself.
  bool interrupt_message = true;
};

/// The program and arguments of a sampled day's run of either pass, writing
/// its listing to `listing`.
std::vector<std::string> table_pass_command(const Settings& settings, const Date& date,
                                            const std::string& listing);

/// The same for `clock`'s run of the day.
std::vector<std::string> clock_pass_command(const Settings& settings, common::Clock clock,
                                            const Date& date, const std::string& listing);

/// The clocks whose runs each sampled day takes, in the order they run: the
/// transits, the progressions, the directions, each only when it has moving
/// bodies (the transits also when no clock has).
std::vector<common::Clock> pass_clocks(const Settings& settings);

/// Writes the table of `settings` (chart `input_data`, table
/// `vantelorix_output`). Throws ErrorExit with the console text on failure;
/// the earlier table is then left as it was.
void write_chart_table(const Settings& settings, const ChartTableEnv& env);

}  // namespace vantelorix

#endif  // VANTELORIX_CHART_TABLE_H_
