// The calendar of a run: the current date, stepping it one day forward, and
// the walk over the configured range in steps of the interval.
//
// The days walked are those Astrolog accepts for -T: the Gregorian leap rule
// (1900 and 2100 have no 29 February), and before 1583 the Julian one, as
// Astrolog's calendar counts. Otherwise the rules are those of the tool's
// history on purpose: the end test compares day, month and year one by one
// rather than comparing whole dates, and months outside 1 to 12 still count
// their days. Tables made by earlier versions come out the same wherever
// they hold no day that never happened.
#ifndef VANTELORIX_CALENDAR_H_
#define VANTELORIX_CALENDAR_H_

#include <cstdint>

#include "table_date.h"

namespace vantelorix {

using common::Date;
using common::format_date;

/// The last year counted by the Julian leap rule.
constexpr uint32_t kLastJulianYear = 1582;

/// Days of `month` (1 to 12) in `year` as the walk counts them.
uint32_t days_in_walk_month(uint32_t month, uint32_t year);

/// Moves `date` one day forward and returns 0, or returns 1 and leaves it
/// unchanged when the date is not one the rules cover (such as 31.4.2000).
int get_next_day(Date* date);

/// True when year, month and day are each at least the end date's.
bool end_reached(const Date& date, const Date& end);

/// Steps `interval` days forward, stopping early on the first day that meets
/// the end test. Returns false when the date stopped changing before that.
bool advance_by_interval(Date* date, const Date& end, uint32_t interval);

/// The interval a walk steps by: at least 1 day, so that 0 days, which
/// would never move, walk day by day.
constexpr uint32_t usable_interval(uint32_t interval) { return interval == 0 ? 1 : interval; }

/// The range from `start` to `end` sampled every `interval` days.
struct CalendarWalk {
  Date start;
  Date end;
  uint32_t interval = 1;
};

/// Counts the sampled days of `walk`. Throws ErrorExit, naming the date,
/// when the walk could never end.
uint32_t count_sampled_days(const CalendarWalk& walk);

}  // namespace vantelorix

#endif  // VANTELORIX_CALENDAR_H_
