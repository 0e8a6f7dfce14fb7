// The report's charts, written as inline SVG so the page needs no scripts,
// fonts or network to show them: one overview of every column's power
// against date with a legend, and one small chart per column with its
// windows shaded and their peaks marked (hollow when the range cuts the
// window off). Colours come from the palette, ticks from axis_ticks.
#ifndef VANTELORIX_REPORT_SVG_CHART_H_
#define VANTELORIX_REPORT_SVG_CHART_H_

#include <cstddef>
#include <string>
#include <vector>

#include "exact_windows.h"
#include "table.h"
#include "transit_windows.h"

namespace report {

// <svg class="chart overview">…</svg>; the table must have at least one row.
std::string overview_chart(const Table& table);

// <svg class="chart transit">…</svg> for one column; windows may hold every
// column's windows, only this column's are drawn.
std::string transit_chart(const Table& table, size_t column,
                         const std::vector<Window>& windows);

// The same chart shaded with the exact windows of `exact` (a window between
// two sampled days shaded with a dashed edge), each exact pass a line across
// the plot and each station a triangle at its top, pointing down where the
// body turns retrograde and up where it turns direct.
std::string transit_chart(const Table& table, size_t column,
                         const std::vector<Window>& windows, const ExactView& exact);

}  // namespace report

#endif  // VANTELORIX_REPORT_SVG_CHART_H_
