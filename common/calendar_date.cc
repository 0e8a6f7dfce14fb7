/*
 * Splits the calendar at 15 October 1582. is_julian_date picks the side by comparing year, then
 * month, then day; days_in_month and is_valid_date apply that side's leap rule; julian_day turns a
 * date plus hours into a Julian day and adds the Gregorian century correction only after the
 * split.
 */
#include "calendar_date.h"

#include <cmath>

namespace common {

bool is_julian_date(int year, int month, int day) {
  // Compared field by field: as one number YYYYMMDD a far year overflows.
  if (year != 1582) return year < 1582;
  if (month != 10) return month < 10;
  return day < 15;
}

int days_in_month(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  bool leap = year % 4 == 0;
  // Julian years are leap every fourth year; from the reform on, a century year is leap only when
  // divisible by 400, so February 1900 has 28 days and February 2000 has 29.
  if (!is_julian_date(year, month, 1)) leap = leap && (year % 100 != 0 || year % 400 == 0);
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool is_valid_date(int year, int month, int day) {
  return day >= 1 && day <= days_in_month(year, month);
}

bool is_reform_gap(int year, int month, int day) {
  return year == 1582 && month == 10 && day > 4 && day < 15;
}

double julian_day(int year, int month, int day, double hours) {
  bool gregorian = !is_julian_date(year, month, day);
  // January and February count as months 13 and 14 of the year before, so a leap day falls at the
  // end of the counted year.
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  double b = 0;
  if (gregorian) {
    double a = std::floor(year / 100.0);
    b = 2 - a + std::floor(a / 4);
  }
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b -
         1524.5 + hours / 24;
}

}  // namespace common
