#include "calendar.h"

#include <limits>

#include "error_exit.h"

namespace vantelorix {

namespace {

// Astrolog's calendar, which decides which days the engine accepts: the
// Julian leap rule up to 1582, the Gregorian rule after (1700, 1900 and
// 2100 have no 29 February).
bool is_walk_leap_year(uint32_t year) {
  if (year % 4 != 0) return false;
  return year <= kLastJulianYear || year % 100 != 0 || year % 400 == 0;
}

bool is_walk_date(const Date& d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= days_in_walk_month(d.month, d.year);
}

// Leap years from year 1 to `year`.
uint64_t leap_years_up_to(uint64_t year) {
  if (year <= kLastJulianYear) return year / 4;
  auto gregorian = [](uint64_t y) { return y / 4 - y / 100 + y / 400; };
  return kLastJulianYear / 4 + gregorian(year) - gregorian(kLastJulianYear);
}

// Days from 1.1.1 to a real date of year 1 or later.
uint64_t serial_day(const Date& d) {
  static const uint32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  uint64_t before_year = 365 * (uint64_t{d.year} - 1) + leap_years_up_to(d.year - 1);
  uint32_t leap_day = d.month > 2 && is_walk_leap_year(d.year) ? 1 : 0;
  return before_year + kDaysBeforeMonth[d.month - 1] + leap_day + d.day - 1;
}

// Whole years that can be skipped from `d` within `days` without passing a
// day that could meet the end test; `*skipped` gets their days. None from a
// 29 February, which the same day of a later year may not have.
uint64_t whole_years(const Date& d, const Date& end, uint64_t days, uint64_t* skipped) {
  if (!is_walk_date(d) || d.year == 0 || d.year >= end.year) return 0;
  if (d.month == 2 && d.day == 29) return 0;
  uint64_t by_end = uint64_t{end.year} - d.year - 1;
  uint64_t by_days = days / 366;
  uint64_t years = by_end < by_days ? by_end : by_days;
  if (years == 0) return 0;
  Date later{d.day, d.month, static_cast<uint32_t>(d.year + years)};
  *skipped = serial_day(later) - serial_day(d);
  return years;
}

enum class StepResult { kDone, kEndReached, kStuck };

// Steps up to `days` single days, stopping on the first day that meets the
// end test. Whole years that cannot meet it are skipped at once, so that a
// huge interval or a far end date costs no time.
StepResult step_days(Date* date, const Date& end, uint64_t days,
                     uint64_t* stepped) {
  *stepped = 0;
  while (*stepped < days) {
    uint64_t skipped = 0;
    uint64_t years = whole_years(*date, end, days - *stepped, &skipped);
    if (years > 0) {
      date->year += static_cast<uint32_t>(years);
      *stepped += skipped;
      continue;
    }
    if (get_next_day(date) != 0) return StepResult::kStuck;
    ++*stepped;
    if (end_reached(*date, end)) return StepResult::kEndReached;
  }
  return StepResult::kDone;
}

}  // namespace

uint32_t days_in_walk_month(uint32_t month, uint32_t year) {
  if (month == 2) return is_walk_leap_year(year) ? 29 : 28;
  bool short_month = month == 4 || month == 6 || month == 9 || month == 11;
  return short_month ? 30 : 31;
}

int get_next_day(Date* date) {
  uint32_t& d = date->day;
  uint32_t& m = date->month;
  uint32_t& y = date->year;
  // Days up to the 29th step on in any month but February, whatever the
  // month's number, as they always have.
  if (d <= 27 || (m != 2 && d <= 29)) {
    ++d;
    return 0;
  }
  if (m < 1 || m > 12) return 1;
  uint32_t last = days_in_walk_month(m, y);
  if (d < last) {
    ++d;
    return 0;
  }
  // The 29th of February ends the month in every year.
  if (d != last && !(m == 2 && d == 29)) return 1;
  if (m == 12) {
    // The year after the largest one cannot be held: the date stays.
    if (y == std::numeric_limits<uint32_t>::max()) return 1;
    m = 0;
    ++y;
  }
  d = 1;
  ++m;
  return 0;
}

bool end_reached(const Date& date, const Date& end) {
  return date.year >= end.year && date.month >= end.month && date.day >= end.day;
}

bool advance_by_interval(Date* date, const Date& end, uint32_t interval) {
  uint64_t stepped = 0;
  return step_days(date, end, interval, &stepped) != StepResult::kStuck;
}

uint32_t count_sampled_days(const CalendarWalk& walk) {
  const Date& end = walk.end;
  if (end.day > 31 || end.month > 12) {
    throw ErrorExit("\nError: The end date " + format_date(end) +
                    " can never be reached: its day is above 31 or its month above 12.\n"
                    "Please check date_end= in the configuration file.\n");
  }
  Date date = walk.start;
  if (end_reached(date, end)) return 0;
  // The walk ends on the first single day that meets the end test, whatever
  // the interval; the sampled days are those of the days before it that lie
  // a whole number of intervals from the start.
  uint64_t distance = 0;
  if (step_days(&date, end, std::numeric_limits<uint64_t>::max(), &distance) !=
      StepResult::kEndReached) {
    throw ErrorExit("\nError: The date walk stops at " + format_date(date) +
                    " and can never reach the end date " + format_date(end) + ".\n"
                    "Please check date_start= and date_end= in the configuration file.\n");
  }
  uint64_t interval = usable_interval(walk.interval);
  uint64_t count = (distance + interval - 1) / interval;
  if (count > std::numeric_limits<uint32_t>::max()) {
    throw ErrorExit("\nError: The range from " + format_date(walk.start) + " to " +
                    format_date(end) + " holds more sampled days than I can count.\n"
                    "Please check the dates and time_interval= in the configuration file.\n");
  }
  return static_cast<uint32_t>(count);
}

}  // namespace vantelorix
