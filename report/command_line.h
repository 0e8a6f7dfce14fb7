// What the user asked for on the command line:
//   vantelorix-report TABLE [-o REPORT.html] [--csv SUMMARY.csv] [--xlsx BOOK.xlsx]
//                     [--config RUN.vxc [--events EVENTS.csv] [--ics EVENTS.ics]]
// The report defaults to the table's path with its extension replaced by
// .html, so "runs/chart.csv" gives "runs/chart.html".
#ifndef VANTELORIX_REPORT_COMMAND_LINE_H_
#define VANTELORIX_REPORT_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <vector>

namespace report {

struct Options {
  std::string table_path;
  std::string report_path;
  std::string csv_path;   // empty: no summary file
  std::string xlsx_path;  // empty: no workbook
  // The configuration the table was made with: the windows become exact.
  std::string config_path;
  std::string events_path;  // empty: no events file; needs config_path
  std::string ics_path;     // empty: no calendar; needs config_path
  bool help = false;
  bool version = false;
};

extern const char kUsage[];

// args excludes the program name. Returns nothing, with a one-line reason in
// error, for arguments that do not make sense.
std::optional<Options> parse_command_line(const std::vector<std::string>& args,
                                        std::string* error);

std::string default_report_path(const std::string& table_path);

}  // namespace report

#endif  // VANTELORIX_REPORT_COMMAND_LINE_H_
