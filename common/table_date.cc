/*
 * Reads, writes, compares and counts table dates. day_number adds whole years, whole months and
 * the day, counting Julian leap years up to 1582 and Gregorian ones after. date_from_day_number
 * walks the same counts back. is_real_date and parse_date also accept 29 February of any year
 * divisible by four.
 */
#include "table_date.h"

#include <algorithm>

namespace common {

namespace {

// Reads 1..max_digits decimal digits; anything else is rejected so that
// "1a" or "" never becomes a date.
std::optional<uint32_t> parse_small_number(std::string_view text, size_t max_digits) {
  // At most two digits for day and month and four for the year, so "1.1.20000" fails; leading
  // zeros pass, "03" giving 3.
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

// The calendar Astrolog counts in, and so the date walk: the Julian leap
// rule up to 1582, the Gregorian rule after it.
constexpr long kLastJulianYear = 1582;

// Counts the Gregorian leap years in 1..year: every fourth, less the centuries, plus every fourth
// century.
long gregorian_leaps_up_to(long year) { return year / 4 - year / 100 + year / 400; }

// Days from 1.1.0 to 1.1 of `year`.
long days_before_year(long year) {
  // (n + 3) / 4 counts the multiples of four in 0..n-1, with n capped at 1583: year 5 gives 2 (0
  // and 4), and every year from 1583 on gives 396.
  long julian_leaps = (std::min(year, kLastJulianYear + 1) + 3) / 4;  // 0, 4, ... 1580
  // Gregorian leap years from 1583 to year-1; for 1970 that is 477 - 383 = 94.
  long gregorian_leaps =
      year > kLastJulianYear + 1 ? gregorian_leaps_up_to(year - 1) - gregorian_leaps_up_to(kLastJulianYear)
                                 : 0;
  return 365 * year + julian_leaps + gregorian_leaps;
}

long days_before_month(uint32_t month, uint32_t year) {
  long days = 0;
  for (uint32_t m = 1; m < month; ++m) days += days_in_month(m, year);
  return days;
}

// 365 × 1970 + 396 + 94 = 719540 days, the offset that makes 1.1.1970 day 0.
const long kEpoch = days_before_year(1970);

}  // namespace

bool operator==(const Date& a, const Date& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

bool operator!=(const Date& a, const Date& b) { return !(a == b); }

bool is_leap_year(uint32_t year) {
  // 1500 is a leap year under the Julian rule; after 1582, 1900 is not a leap year and 2000 is.
  if (year <= kLastJulianYear) return year % 4 == 0;
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool is_later(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year > b.year;
  if (a.month != b.month) return a.month > b.month;
  return a.day > b.day;
}

uint32_t days_in_month(uint32_t month, uint32_t year) {
  if (month == 2) return is_leap_year(year) ? 29 : 28;
  bool short_month = month == 4 || month == 6 || month == 9 || month == 11;
  return short_month ? 30 : 31;
}

bool is_real_date(const Date& d) {
  if (d.month < 1 || d.month > 12 || d.day < 1) return false;
  // Earlier versions sampled 29.2 of every fourth year.
  bool old_leap_day = d.month == 2 && d.day == 29 && d.year % 4 == 0;
  // A day beyond the month's length still passes when it is 29 February of a year divisible by
  // four, such as 29.2.1900.
  return d.day <= days_in_month(d.month, d.year) || old_leap_day;
}

std::string format_date(const Date& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." +
         std::to_string(d.year);
}

std::optional<Date> parse_date(std::string_view text) {
  // Everything after the second dot is the year, so "1.1.2000." gives a year of "2000.", which
  // fails the digit check.
  size_t first_dot = text.find('.');
  if (first_dot == std::string_view::npos) return std::nullopt;
  size_t second_dot = text.find('.', first_dot + 1);
  if (second_dot == std::string_view::npos) return std::nullopt;
  auto day = parse_small_number(text.substr(0, first_dot), 2);
  auto month = parse_small_number(text.substr(first_dot + 1, second_dot - first_dot - 1), 2);
  auto year = parse_small_number(text.substr(second_dot + 1), 4);
  if (!day || !month || !year) return std::nullopt;
  Date date{*day, *month, *year};
  if (!is_real_date(date)) return std::nullopt;
  return date;
}

// Month lengths follow is_leap_year, so 29.2.2100 gives 31 + 29 - 1 = 59 days into the year, the
// same as 1.3.2100 gives with 31 + 28 + 1 - 1.
long day_number(const Date& date) {
  return days_before_year(date.year) + days_before_month(date.month, date.year) +
         static_cast<long>(date.day) - 1 - kEpoch;
}

Date date_from_day_number(long number) {
  long z = number + kEpoch;
  // z × 400 / 146097 estimates the year from the mean Gregorian year of 146097/400 days; the loops
  // then correct it until 1.1 of `year` ≤ z < 1.1 of `year + 1`.
  long year = z >= 0 ? z * 400 / 146097 : 0;
  while (year > 0 && days_before_year(year) > z) --year;
  while (days_before_year(year + 1) <= z) ++year;
  long day_of_year = z - days_before_year(year);
  uint32_t y = static_cast<uint32_t>(year), month = 1;
  // Months are peeled off with the real month lengths, so no day number yields a 29 February that
  // is_leap_year rejects.
  while (day_of_year >= static_cast<long>(days_in_month(month, y))) {
    day_of_year -= days_in_month(month, y);
    ++month;
  }
  return Date{static_cast<uint32_t>(day_of_year + 1), month, y};
}

}  // namespace common
