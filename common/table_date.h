// The calendar date of a table row and its text, "d.m.yyyy" without leading
// zeros (3.1.2000), shared by every program that writes or reads a table.
//
// Days are counted in the calendar Astrolog counts in, as the date walk
// samples them (src/calendar.h): the Julian leap rule up to 1582, the
// Gregorian one after, so 1900 and 2100 have no 29 February. Tables written
// by earlier versions may still hold such a day, and are read: it counts as
// the day before 1 March.
#ifndef VANTELORIX_COMMON_TABLE_DATE_H_
#define VANTELORIX_COMMON_TABLE_DATE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

struct Date {
  uint32_t day = 0;
  uint32_t month = 0;
  uint32_t year = 0;
};

bool operator==(const Date& a, const Date& b);
bool operator!=(const Date& a, const Date& b);

/// Every fourth year up to 1582; after it, the Gregorian rule.
bool is_leap_year(uint32_t year);

/// True when `a` is a later day than `b`.
bool is_later(const Date& a, const Date& b);

/// Days of `month` (1 to 12) in `year`.
uint32_t days_in_month(uint32_t month, uint32_t year);

/// True for a day of the calendar, or a 29 February of a year divisible by
/// four (earlier versions sampled them).
bool is_real_date(const Date& date);

/// "d.m.y" with plain unsigned numbers, as dates appear in the table.
std::string format_date(const Date& date);

/// Reads "d.m.y" (leading zeros tolerated, day and month of one or two
/// digits, year of one to four). Nothing for text that is not a real day,
/// such as "31.4.2000".
std::optional<Date> parse_date(std::string_view text);

/// Serial day number (1.1.1970 is 0) in the calendar, so that consecutive
/// sampled days give consecutive numbers; an old 29 February of a year that
/// has none gets the number of 1 March.
long day_number(const Date& date);
Date date_from_day_number(long number);

}  // namespace common

#endif  // VANTELORIX_COMMON_TABLE_DATE_H_
