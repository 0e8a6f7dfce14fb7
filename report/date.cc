/*
 * Reads "d.m.y" text into a Date, checked against the real calendar, and writes it back without
 * leading zeros. It also maps dates to a serial day number, with 1.1.1970 as day 0, and maps
 * numbers back to dates. Both directions use closed-form era arithmetic that counts from March.
 */
#include "date.h"

namespace report {

namespace {

// Gregorian rule: 2000 is a leap year, while 1900 is not.
bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Reads 1..max_digits decimal digits; anything else is rejected so that
// "1a" or "" never becomes a date.
std::optional<int> ParseSmallNumber(std::string_view text, size_t max_digits) {
  // The limit on digits also keeps value far from int overflow: four digits reach at most 9999.
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  // Callers must pass a month from 1 to 12; ParseDate checks this before it calls.
  return kDays[month - 1];
}

std::optional<Date> ParseDate(std::string_view text) {
  size_t first_dot = text.find('.');
  if (first_dot == std::string_view::npos) return std::nullopt;
  size_t second_dot = text.find('.', first_dot + 1);
  if (second_dot == std::string_view::npos) return std::nullopt;
  auto day = ParseSmallNumber(text.substr(0, first_dot), 2);
  auto month =
      ParseSmallNumber(text.substr(first_dot + 1, second_dot - first_dot - 1), 2);
  // The year is everything after the second dot, so a trailing "2000." fails on its non-digit dot.
  auto year = ParseSmallNumber(text.substr(second_dot + 1), 4);
  if (!day || !month || !year) return std::nullopt;
  if (*month < 1 || *month > 12) return std::nullopt;
  // The limit on the day depends on the year, so 29.2 passes only in a leap year.
  if (*day < 1 || *day > DaysInMonth(*year, *month)) return std::nullopt;
  return Date{*day, *month, *year};
}

std::string FormatDate(const Date& date) {
  return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
         std::to_string(date.year);
}

// Howard Hinnant's days_from_civil / civil_from_days: exact for every
// Gregorian date without tables or loops.
long DayNumber(const Date& date) {
  // The year is counted from March, so February is its last month. Traced for 1.1.1970: y=1969,
  // era=4, yoe=369, mp=10, doy=306, doe=135080, and 4*146097 + 135080 - 719468 = 0.
  long y = date.year - (date.month <= 2 ? 1 : 0);
  // Subtracting 399 makes the division round toward minus infinity for negative years.
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long mp = (date.month + 9) % 12;
  long doy = (153 * mp + 2) / 5 + date.day - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date DateFromDayNumber(long day_number) {
  long z = day_number + 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  // The day of the era is reduced by the leap days of the 4-, 100- and 400-year cycles before
  // dividing by 365.
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp 10 and 11 are January and February, which belong to the next calendar year; the next line
  // adds that year.
  int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return Date{day, month, year};
}

}  // namespace report
