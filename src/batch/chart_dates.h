// The days a chart's table samples. By default the template's range; a
// chart of a list with date_start and date_end its own range, read as the
// template's date_start= and date_end=; a chart with an event the days from
// `around` days before it to `around` days after, every interval days, so
// laid that the event's own day is always a sampled day: the walk starts a
// whole number of intervals before the event, as far back as `around`
// allows, and ends after the last day within `around` after it.
//
// Days are counted as common::day_number counts them, in the walk's
// calendar (Julian before 1583, Gregorian after), so that an offset is the
// number of days the walk steps.
#ifndef VANTELORIX_BATCH_CHART_DATES_H_
#define VANTELORIX_BATCH_CHART_DATES_H_

#include <cstdint>

#include "calendar.h"
#include "chart_list.h"

namespace vantelorix {

Date date_of(const ListDay& day);

/// The range and interval of `chart`'s table: its own range, the days
/// around its event, or `template_walk`.
CalendarWalk chart_walk(const ChartEntry& chart, const CalendarWalk& template_walk,
                        uint32_t around);

/// True when the chart's table does not sample the template's range.
inline bool has_own_dates(const ChartEntry& chart) {
  return chart.event.has_value() || chart.range_start.has_value();
}

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_CHART_DATES_H_
