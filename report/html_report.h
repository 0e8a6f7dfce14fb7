// The report page: one self-contained HTML file (styles inline, charts as
// inline SVG, no scripts, nothing fetched) that opens offline in any
// browser. It shows the table's range, the windows by peak date, the
// overview chart and one chart per column. A table without rows or without
// columns gives a page that says so instead of empty charts.
#ifndef VANTELORIX_REPORT_HTML_REPORT_H_
#define VANTELORIX_REPORT_HTML_REPORT_H_

#include <string>
#include <vector>

#include "exact_windows.h"
#include "table.h"
#include "transit_windows.h"

namespace report {

// windows in the order the summary should list them (see SortByPeak);
// source_name is how the page names the table, e.g. its file name.
std::string html_report(const Table& table, const std::vector<Window>& windows,
                       const std::string& source_name);

// The same page with the exact windows: listed in time order with their
// moments of entering, exact passes, stations and leaving, those between two
// sampled days included and marked, and the passes and stations marked on
// each transit's curve.
std::string html_report(const Table& table, const std::vector<Window>& windows,
                       const std::string& source_name, const ExactView& exact);

// "every day", "every 7 days" or "at uneven steps", from the row dates.
std::string sampling_description(const Table& table);

}  // namespace report

#endif  // VANTELORIX_REPORT_HTML_REPORT_H_
