/*
 * Turns a chart entry into the walk its table samples: its own list range, a span around its
 * event, or the template unchanged, always keeping the template's interval.
 */
#include "chart_dates.h"

#include "table_date.h"

namespace vantelorix {

Date date_of(const ListDay& day) {
  return Date{static_cast<uint32_t>(day.day), static_cast<uint32_t>(day.month),
              static_cast<uint32_t>(day.year)};
}

CalendarWalk chart_walk(const ChartEntry& chart, const CalendarWalk& template_walk,
                        uint32_t around) {
  CalendarWalk walk = template_walk;
  if (chart.range_start && chart.range_end) {
    walk.start = date_of(*chart.range_start);
    walk.end = date_of(*chart.range_end);
  } else if (chart.event) {
    long event = common::day_number(date_of(*chart.event));
    long interval = usable_interval(template_walk.interval);
    // Only whole intervals are stepped back, so the event stays a sampled day: around 7 every 7
    // goes 7 days back, around 5 every 7 goes none.
    long before = around / interval * interval;
    walk.start = common::date_from_day_number(event - before);
    // The end date is the first day not sampled, as date_end= is.
    walk.end = common::date_from_day_number(event + around + 1);
  }
  return walk;
}

}  // namespace vantelorix
