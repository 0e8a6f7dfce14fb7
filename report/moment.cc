/*
 * Converts between whole seconds since 1970-01-01T00:00:00Z and Gregorian dates and clock times,
 * and writes a moment as text in three forms. civil_time splits a count into whole days and
 * seconds of the day with floor_div, and civil_from_days turns the days into a date.
 * day_start_seconds goes the other way through days_from_civil. The local forms move the count by
 * the offset in hours, rounded to whole seconds, before the same split, so every text form goes
 * through civil_time.
 */
#include "moment.h"

#include <cmath>
#include <cstdio>

namespace report {

namespace {

constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 of a Gregorian date, and back (the era-based
// algorithm: exact for every date, negative years included).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  // Counts years from 1 March so that the leap day comes last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Subtracting 399 before dividing rounds a negative year down, where C++ division alone would
  // round toward zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // This is the day of the year counted from 1 March. For 14 March, m is 3, so (153 * 0 + 2) / 5 +
  // 14 - 1 gives 13.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The final constant shifts the count so that 1970-01-01 gives 0.
  return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, CivilTime* t) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  t->day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t->month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // A month of 1 or 2 belongs to the following calendar year, so one is added back.
  t->year = static_cast<int>(yoe + era * 400 + (t->month <= 2));
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  // Rounds toward minus infinity. For -1 and 86400, truncation gives 0, but the remainder is
  // nonzero and the signs differ, so the result is -1. Second -1 then falls on 31.12.1969 at
  // 23:59:59 instead of on 1.1.1970.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

CivilTime civil_time(std::int64_t seconds) {
  CivilTime t;
  std::int64_t days = floor_div(seconds, kDay);
  // Because days is floored, rest is always from 0 to 86399, even for counts before 1970.
  std::int64_t rest = seconds - days * kDay;
  civil_from_days(days, &t);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::int64_t day_start_seconds(int year, int month, int day) {
  return days_from_civil(year, month, day) * kDay;
}

std::int64_t local_seconds(std::int64_t ut_seconds, double offset_hours) {
  // The offset is rounded to the nearest second, so 5.5 hours adds 19800 seconds.
  return ut_seconds + std::llround(offset_hours * 3600);
}

// Uses the same rounding as local_seconds, so it undoes local_seconds exactly for any offset.
std::int64_t ut_from_local(std::int64_t local, double offset_hours) {
  return local - std::llround(offset_hours * 3600);
}

std::string local_moment_text(std::int64_t ut_seconds, double offset_hours) {
  CivilTime t = civil_time(local_seconds(ut_seconds, offset_hours));
  char text[64];
  // Day and month are not padded, so 3 January 2027 is written 3.1.2027.
  std::snprintf(text, sizeof text, "%d.%d.%d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute, t.second);
  return text;
}

std::string utc_moment_text(std::int64_t ut_seconds) {
  CivilTime t = civil_time(ut_seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}

std::string ical_utc_text(std::int64_t ut_seconds) {
  CivilTime t = civil_time(ut_seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace report
