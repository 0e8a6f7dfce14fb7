// One run of the program once its arguments are understood: read the table,
// find the windows, and write the report and the optional summary. Nothing
// is written unless the whole table reads correctly, and both outputs are
// staged before either replaces an existing file.
#ifndef VANTELORIX_REPORT_RUN_REPORT_H_
#define VANTELORIX_REPORT_RUN_REPORT_H_

#include <cstdint>
#include <functional>
#include <ostream>

#include "command_line.h"
#include "event_search.h"
#include "file_system.h"

namespace report {

// What a run reaches beyond the file system: the event search, the clock
// (UT seconds), which stamps the calendar, and what identifies the chart in
// the calendar's UIDs (without it, as in tests, the chart's path does).
struct ReportEnv {
  EventSearch search;
  std::function<std::int64_t()> now;
  ChartIdentity identity;
};

// Returns the exit code: 0 on success, 1 when the table cannot be read or
// is not a Vantelorix table, the configuration cannot be read or does not
// match the table, the events cannot be computed, or an output cannot be
// written.
int run_report(const Options& options, common::FileSystem* fs, std::ostream& out,
               std::ostream& err, const ReportEnv& env = {});

}  // namespace report

#endif  // VANTELORIX_REPORT_RUN_REPORT_H_
