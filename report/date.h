// A calendar day as Vantelorix writes it in a table: "d.m.yyyy", without
// leading zeros. Charts need a linear axis, so each date also maps to a
// serial day number (days since 1.1.1970, proleptic Gregorian) and back.
#ifndef VANTELORIX_REPORT_DATE_H_
#define VANTELORIX_REPORT_DATE_H_

#include <optional>
#include <string>
#include <string_view>

namespace report {

struct Date {
  int day = 1;
  int month = 1;
  int year = 1970;

  bool operator==(const Date& o) const {
    return day == o.day && month == o.month && year == o.year;
  }
  bool operator!=(const Date& o) const { return !(*this == o); }
};

// Parses "d.m.y" (leading zeros tolerated, year of 1 to 4 digits). Returns
// nothing for text that is not a real calendar day, such as "31.4.2000".
std::optional<Date> ParseDate(std::string_view text);

// "3.1.2000": the form the table itself uses.
std::string FormatDate(const Date& date);

int DaysInMonth(int year, int month);

// Serial day number; consecutive calendar days give consecutive numbers.
long DayNumber(const Date& date);
Date DateFromDayNumber(long day_number);

}  // namespace report

#endif  // VANTELORIX_REPORT_DATE_H_
