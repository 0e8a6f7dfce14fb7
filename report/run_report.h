// One run of the program once its arguments are understood: read the table,
// find the windows, and write the report and the optional summary. Nothing
// is written unless the whole table reads correctly, and both outputs are
// staged before either replaces an existing file.
#ifndef VANTELORIX_REPORT_RUN_REPORT_H_
#define VANTELORIX_REPORT_RUN_REPORT_H_

#include <ostream>

#include "command_line.h"
#include "file_system.h"

namespace report {

// Returns the exit code: 0 on success, 1 when the table cannot be read or
// is not a Vantelorix table, or an output cannot be written.
int run_report(const Options& options, common::FileSystem* fs, std::ostream& out,
               std::ostream& err);

}  // namespace report

#endif  // VANTELORIX_REPORT_RUN_REPORT_H_
