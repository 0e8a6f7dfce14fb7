// The table pass's engine arguments for one day: the settings file first,
// then the chart, each after "-i"; the day after "-T" as month, day and
// year; "-R"; and, for a run that writes a listing, "-os" and its path.
// vantelorix's passes, the batch, the report's event search and the
// engine's own event search all ask here, so what they compute is always
// the table's own chart under the table's own settings.
//
// The settings file comes first because its -z and -z0 would otherwise
// shift the chart read before it.
#ifndef VANTELORIX_COMMON_TABLE_PASS_H_
#define VANTELORIX_COMMON_TABLE_PASS_H_

#include <string>
#include <vector>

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

}  // namespace common

#endif  // VANTELORIX_COMMON_TABLE_PASS_H_
