// The window summary as a file in the table's own conventions: ';' after
// every field, dates as d.m.yyyy, powers with a decimal comma, transit titles
// in double quotes, LF line ends. One line per window, in the order given.
#ifndef VANTELORIX_REPORT_SUMMARY_CSV_H_
#define VANTELORIX_REPORT_SUMMARY_CSV_H_

#include <string>
#include <vector>

#include "exact_windows.h"
#include "table.h"
#include "transit_windows.h"

namespace report {

// "start", "end", "both" or "" for a window the range does not cut off.
const char* cut_off_name(const Window& window);

std::string summary_csv(const Table& table, const std::vector<Window>& windows);

// The summary of the exact windows, in time order: the moments (on the
// table's clock, "d.m.yyyy hh:mm:ss") of entering orb, of each exact pass
// (several joined by ", "), of each station with the motion it turns to, and
// of leaving orb; the peak among the sampled days inside, their count, the
// cut off as above, and a note for a window between two sampled days:
//   Transit;Enters;Exact;Stations;Leaves;Peak day;Peak power;Sampled days;Cut off;Note;
std::string exact_summary_csv(const Table& table, const std::vector<ExactWindow>& windows,
                              double offset_hours);

// The note of a window the table cannot show, or "".
const char* between_samples_note(const ExactWindow& window);

}  // namespace report

#endif  // VANTELORIX_REPORT_SUMMARY_CSV_H_
