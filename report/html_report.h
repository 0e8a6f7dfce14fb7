// The report page: one self-contained HTML file (styles, data and scripts
// inline, nothing fetched) that opens offline in any browser on the time
// map: one row per transit, a bar per window on a time axis that zooms from
// the whole range to hours, with filters, a search, the power curves of the
// rows clicked, the view kept in the address after '#', and a print layout
// of one A4 landscape page a year. The page's script (report/time_map.js)
// draws it from the data of time_map_data.h. A table without rows or
// without columns gives a page that says so instead of an empty map.
#ifndef VANTELORIX_REPORT_HTML_REPORT_H_
#define VANTELORIX_REPORT_HTML_REPORT_H_

#include <string>
#include <vector>

#include "exact_windows.h"
#include "span_powers.h"
#include "table.h"
#include "transit_windows.h"

namespace report {

// windows in the order the summary should list them (see SortByPeak);
// source_name is how the page names the table, e.g. its file name.
std::string html_report(const Table& table, const std::vector<Window>& windows,
                       const std::string& source_name,
                       const std::vector<SpanPowers>* curves = nullptr);

// The same page with the exact windows: bars from entering orb to leaving,
// exact passes and stations marked, those between two sampled days included
// and marked, every moment on hover.
// `curves` as time_map_data.h has them.
std::string html_report(const Table& table, const std::vector<Window>& windows,
                       const std::string& source_name, const ExactView& exact,
                       const std::vector<SpanPowers>* curves = nullptr);

// "every day", "every 7 days" or "at uneven steps", from the row dates.
std::string sampling_description(const Table& table);

}  // namespace report

#endif  // VANTELORIX_REPORT_HTML_REPORT_H_
