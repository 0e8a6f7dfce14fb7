// The calendar date of a table row and its text, "d.m.yyyy" without leading
// zeros (3.1.2000), shared by every program that writes or reads a table.
//
// Tables are read with a lenient leap rule: every year divisible by four is
// a leap year, 1900 and 2100 included, because tables written by earlier
// versions hold such days. The date walk samples only the days Astrolog
// accepts (src/calendar.h), a subset of these.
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

/// Every fourth year, the century years included.
bool is_leap_year(uint32_t year);

/// Days of `month` (1 to 12) in `year`.
uint32_t days_in_month(uint32_t month, uint32_t year);

/// True for a day that exists under the tool's leap rule.
bool is_real_date(const Date& date);

/// "d.m.y" with plain unsigned numbers, as dates appear in the table.
std::string format_date(const Date& date);

/// Reads "d.m.y" (leading zeros tolerated, day and month of one or two
/// digits, year of one to four). Nothing for text that is not a real day,
/// such as "31.4.2000".
std::optional<Date> parse_date(std::string_view text);

/// Serial day number (1.1.1970 is 0) under the tool's leap rule, so that
/// consecutive days of a table give consecutive numbers.
long day_number(const Date& date);
Date date_from_day_number(long number);

}  // namespace common

#endif  // VANTELORIX_COMMON_TABLE_DATE_H_
