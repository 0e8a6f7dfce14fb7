// What the page's time map draws, as one JSON value the page's script reads:
// the column titles, the sampled days, and every window with its span, its
// exact passes and stations, its peak and its sampled powers (at most
// kCurvePoints a window, the highest of each run of days, so a century's
// curves stay small). Moments are whole UT seconds; "offset" turns them to
// the table's clock. Without the exact windows a window spans its sampled
// days, from 0:00 of the first to the end of the last.
//
//   {"name":..,"exact":true,"offset":3600,"days":[..],"titles":[..],
//    "windows":[[column,start,end,flags,peak,peakRow,firstRow,step,[powers],
//                [moment,kind,orb,..]],..]}
//
// flags: 1 cut off at the start, 2 at the end, 4 between sampled days.
// Powers and the peak in hundredths, orbs in ten-thousandths of a degree;
// kind: 0 exact pass moving direct, 1 retrograde, 2 station turning direct,
// 3 turning retrograde. Every "<" is escaped, so the text can stand inside
// a <script> element.
#ifndef VANTELORIX_REPORT_TIME_MAP_DATA_H_
#define VANTELORIX_REPORT_TIME_MAP_DATA_H_

#include <cstddef>
#include <string>
#include <vector>

#include "exact_windows.h"
#include "span_powers.h"
#include "table.h"
#include "transit_windows.h"

namespace report {

// `curves`, one for each window in its order (span_powers.h), are gathered
// from the table's powers when null.
std::string time_map_data(const Table& table, const std::vector<Window>& windows,
                          const std::string& source_name,
                          const std::vector<SpanPowers>* curves = nullptr);

std::string time_map_data(const Table& table, const ExactView& exact,
                          const std::string& source_name,
                          const std::vector<SpanPowers>* curves = nullptr);

// The rows of each sampled window, for its curve.
std::vector<RowSpan> window_spans(const std::vector<Window>& windows);

}  // namespace report

#endif  // VANTELORIX_REPORT_TIME_MAP_DATA_H_
