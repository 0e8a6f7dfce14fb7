// One colour per column, the same in the overview chart, its legend, the
// column's own chart and the summary table, so a transit is recognised by
// colour everywhere in the report. The first ten are hand-picked to be far
// apart; beyond that hues step by the golden angle so neighbours still differ.
#ifndef VANTELORIX_REPORT_PALETTE_H_
#define VANTELORIX_REPORT_PALETTE_H_

#include <cstddef>
#include <string>

namespace report {

// A CSS colour, e.g. "#1f77b4" or "hsl(137,62%,38%)".
std::string column_colour(size_t column);

}  // namespace report

#endif  // VANTELORIX_REPORT_PALETTE_H_
