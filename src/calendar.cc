#include "calendar.h"

#include <limits>

#include "error_exit.h"

namespace vantelorix {

namespace {

// Four years from any real date are always 1461 days under a leap rule
// without centuries, and the same day and month exist four years on.
constexpr uint64_t kDaysInFourYears = 1461;

// How many whole four-year blocks can be skipped from `d` within `days`
// without passing a day that could meet the end test.
uint64_t four_year_blocks(const Date& d, const Date& end, uint64_t days) {
  if (!common::is_real_date(d) || d.year >= end.year) return 0;
  uint64_t by_end = (uint64_t{end.year} - d.year - 1) / 4;
  uint64_t by_days = days / kDaysInFourYears;
  return by_end < by_days ? by_end : by_days;
}

enum class StepResult { kDone, kEndReached, kStuck };

// Steps up to `days` single days, stopping on the first day that meets the
// end test. Whole four-year blocks that cannot meet it are skipped at once, so that a huge interval or a far end date costs no time.
StepResult step_days(Date* date, const Date& end, uint64_t days,
                     uint64_t* stepped) {
  *stepped = 0;
  while (*stepped < days) {
    uint64_t blocks = four_year_blocks(*date, end, days - *stepped);
    if (blocks > 0) {
      date->year += static_cast<uint32_t>(4 * blocks);
      *stepped += kDaysInFourYears * blocks;
      continue;
    }
    if (get_next_day(date) != 0) return StepResult::kStuck;
    ++*stepped;
    if (end_reached(*date, end)) return StepResult::kEndReached;
  }
  return StepResult::kDone;
}

}  // namespace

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
  uint32_t last = common::days_in_month(m, y);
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
