// The table pass's engine arguments for one day: the settings file first,
// then the chart, each after "-i"; the day after "-T" as month, day and
// year; "-R"; and, for a run that writes a listing, "-os" and its path.
// vantelorix's passes, the batch, the report's event search and the
// engine's own event search all ask here, so what they compute is always
// the table's own chart under the table's own settings.
//
// The settings file comes first because its -z and -z0 would otherwise
// shift the chart read before it.
//
// Progressions and solar arc directions are passes of their own, with the
// same files and day: "_p" (secondary progressions) or "_p0" (solar arc)
// before "-Tp", so a kind of progression set in the settings file cannot
// change which clock a pass is; after "-R", "-RT0" with the pass's moving
// bodies lets exactly those through the restrictions of the moving chart,
// which hold back the Moon and the angles as installed, whatever the
// settings file restricts, and leaves the transit pass's arguments as they
// are.
#ifndef VANTELORIX_COMMON_TABLE_PASS_H_
#define VANTELORIX_COMMON_TABLE_PASS_H_

#include <string>
#include <vector>

#include "bodies.h"
#include "table_date.h"

namespace common {

/// The two files a table pass reads.
struct TablePass {
  std::string settings_file;  // astrolog_datfile=
  std::string chart;          // input_data=
};

/// A list, never one line to be split again: a path with blanks stays one
/// argument. The numbers are written as signed ("%d"), as they always were.
std::vector<std::string> table_pass_arguments(const TablePass& pass, const Date& day);

/// The same, writing the day's listing to `listing`.
std::vector<std::string> table_pass_arguments(const TablePass& pass, const Date& day,
                                              const std::string& listing);

/// The arguments of `clock`'s pass for the day with the moving bodies of
/// `moving` (flags of kBodies); the transit pass's are those above whatever
/// `moving` holds.
std::vector<std::string> clock_pass_arguments(const TablePass& pass, const Date& day, Clock clock,
                                              uint32_t moving);

/// The same, writing the day's listing to `listing`.
std::vector<std::string> clock_pass_arguments(const TablePass& pass, const Date& day, Clock clock,
                                              uint32_t moving, const std::string& listing);

}  // namespace common

#endif  // VANTELORIX_COMMON_TABLE_PASS_H_
