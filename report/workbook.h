// The table as a spreadsheet workbook (.xlsx), for readers in any locale: the
// text table's decimal commas and d.m.yyyy dates read as numbers and dates
// only where the spreadsheet's locale happens to match, while a workbook
// stores them as values that every reader shows in its own conventions.
//
// Three sheets: "Transits" (the table, dates as dates, powers as numbers),
// "Windows" (the summary that --csv writes, with the same values) and
// "Chart" (a line chart of every transit's power against date, drawn by the
// spreadsheet itself from the cells of "Transits"). Rows are streamed to
// disk one by one, so memory does not grow with the table.
#ifndef VANTELORIX_REPORT_WORKBOOK_H_
#define VANTELORIX_REPORT_WORKBOOK_H_

#include <cstddef>
#include <string>
#include <vector>

#include "event_search.h"
#include "exact_windows.h"
#include "table.h"
#include "transit_windows.h"

namespace report {

// Charts hold at most this many series in common spreadsheets; the chart
// draws the first this many columns of a wider table.
constexpr size_t kMaxChartSeries = 255;

// Writes the workbook to file, creating or truncating it: the library
// writes the file itself, so give it the temporary file of a safe replace.
// Returns false, with the reason in error, when the table does not fit a
// worksheet or the file cannot be written; the file is then incomplete.
bool write_workbook(const std::string& file, const Table& table,
                    const std::vector<Window>& windows, std::string* error);

// The same workbook with the exact windows: "Windows" lists them in time
// order with their moments as date-time cells (the exact passes and
// stations as text, as one cell holds one moment), and a fourth sheet,
// "Events", holds every event on a row: transit, event, local moment and UT
// as date-time cells, orb, motion.
bool write_workbook(const std::string& file, const Table& table,
                    const std::vector<Window>& windows, std::string* error,
                    const ExactView& exact, const ReportEvents& events);

}  // namespace report

#endif  // VANTELORIX_REPORT_WORKBOOK_H_
