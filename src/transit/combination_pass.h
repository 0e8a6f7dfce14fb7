// The combination pass: goes through every selected combination in its fixed
// order and does one of three works for each: write the table's header line,
// write the row of the current day, or pre-scan the current day's listing
// for smart mode's relevant-transit list.
#ifndef VANTELORIX_TRANSIT_COMBINATION_PASS_H_
#define VANTELORIX_TRANSIT_COMBINATION_PASS_H_

#include <string>
#include <vector>

#include "bodies.h"
#include "calendar.h"
#include "listing_reader.h"
#include "relevant_list.h"

namespace vantelorix {

/// The passes over the days, as the hooks of a run name them.
constexpr int kRowMode = 2;
constexpr int kPreScanMode = 3;

/// The table being built: the selection, smart mode with its threshold, and
/// the relevant-transit list that the pre-scan fills.
struct TransitTable {
  std::vector<common::Combination> combinations;  // the selection, in column order
  bool smart_mode = true;
  float threshold = 0.0f;
  RelevantList relevant;

  /// Whether `c` is a column of the table.
  bool has_column(const common::Combination& c) const {
    return !smart_mode || relevant.contains(c);
  }
};

/// Appends the header line: "Date;" and the title of every column.
void write_header_line(const TransitTable& table, std::string* out);

/// Appends the line of `date`: its date and the cell of every column, from
/// `day`, the transits of the day's listing.
void write_day_row(const TransitTable& table, const Date& date, const DayTransits& day,
                   std::string* out);

/// Adds to the relevant-transit list every combination whose power in `day`
/// reaches the threshold.
void pre_scan_day(TransitTable* table, const DayTransits& day);

}  // namespace vantelorix

#endif  // VANTELORIX_TRANSIT_COMBINATION_PASS_H_
