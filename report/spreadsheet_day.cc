#include "spreadsheet_day.h"

namespace report {

namespace {

constexpr long kFirstSafeSerial = 61;  // 1.3.1900

bool is_gregorian_leap_year(long year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1.3.0 of the proleptic Gregorian calendar; years start in March
// so that a leap day ends its year.
long gregorian_days(long day, long month, long year) {
  if (month < 3) --year;
  long shifted_month = (month + 9) % 12;  // March 0 ... February 11
  return 365 * year + year / 4 - year / 100 + year / 400 +
         (153 * shifted_month + 2) / 5 + day - 1;
}

}  // namespace

std::optional<double> spreadsheet_day(const common::Date& date) {
  if (date.month == 2 && date.day == 29 && !is_gregorian_leap_year(date.year)) {
    return std::nullopt;
  }
  // Serial 0 is 30.12.1899 for every day from serial 61 on.
  long serial = gregorian_days(date.day, date.month, date.year) - gregorian_days(30, 12, 1899);
  if (serial < kFirstSafeSerial) return std::nullopt;
  return static_cast<double>(serial);
}

}  // namespace report
