// The window summary as a file in the table's own conventions: ';' after
// every field, dates as d.m.yyyy, powers with a decimal comma, transit titles
// in double quotes, LF line ends. One line per window, in the order given.
#ifndef VANTELORIX_REPORT_SUMMARY_CSV_H_
#define VANTELORIX_REPORT_SUMMARY_CSV_H_

#include <string>
#include <vector>

#include "table.h"
#include "transit_windows.h"

namespace report {

// "start", "end", "both" or "" for a window the range does not cut off.
const char* cut_off_name(const Window& window);

std::string summary_csv(const Table& table, const std::vector<Window>& windows);

}  // namespace report

#endif  // VANTELORIX_REPORT_SUMMARY_CSV_H_
