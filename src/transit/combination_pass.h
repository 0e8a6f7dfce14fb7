// The combination pass: goes through every selected combination in its fixed
// order and does one mode's work for each. Mode 1 writes the table's header
// line, mode 2 the row of the current day, mode 3 pre-scans the current
// day's listing for smart mode's relevant-transit list.
#ifndef VANTELORIX_TRANSIT_COMBINATION_PASS_H_
#define VANTELORIX_TRANSIT_COMBINATION_PASS_H_

#include <string>
#include <vector>

#include "bodies.h"
#include "calendar.h"
#include "listing_reader.h"
#include "relevant_list.h"

namespace vantelorix {

constexpr int kHeaderMode = 1;
constexpr int kRowMode = 2;
constexpr int kPreScanMode = 3;

/// The table being built: the selection, smart mode with its threshold, and
/// the relevant-transit list that the pre-scan fills.
struct TransitTable {
  std::vector<Combination> combinations;  // the selection, in column order
  bool smart_mode = true;
  float threshold = 0.0f;
  RelevantList relevant;

  /// Whether `c` is a column of the table.
  bool has_column(const Combination& c) const {
    return !smart_mode || relevant.contains(c);
  }
};

/// Does `mode`'s work for every selected combination. Modes 1 and 2 append
/// one whole line to `out`; mode 2 and 3 read `day`, the transits of the
/// current day's listing, and mode 2 writes `date`. Returns 0.
int combine_aspects(int mode, TransitTable* table, const Date& date, const DayTransits* day,
                    std::string* out);

}  // namespace vantelorix

#endif  // VANTELORIX_TRANSIT_COMBINATION_PASS_H_
