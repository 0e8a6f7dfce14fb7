#include "table_date.h"

namespace common {

namespace {

// Reads 1..max_digits decimal digits; anything else is rejected so that
// "1a" or "" never becomes a date.
std::optional<uint32_t> parse_small_number(std::string_view text, size_t max_digits) {
  if (text.empty() || text.size() > max_digits) return std::nullopt;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

long floor_div(long a, long b) { return (a >= 0 ? a : a - (b - 1)) / b; }

// Four years hold 1461 days when every fourth year is a leap year. Years are
// counted from March, so the leap day ends its year.
constexpr long kDaysInFourYears = 1461;
// Day number of 1.3.0 counted from 1.1.1970, negated.
constexpr long kEpochShift = 719483;

}  // namespace

bool operator==(const Date& a, const Date& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

bool operator!=(const Date& a, const Date& b) { return !(a == b); }

bool is_leap_year(uint32_t year) { return year % 4 == 0; }

uint32_t days_in_month(uint32_t month, uint32_t year) {
  if (month == 2) return is_leap_year(year) ? 29 : 28;
  bool short_month = month == 4 || month == 6 || month == 9 || month == 11;
  return short_month ? 30 : 31;
}

bool is_real_date(const Date& d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= days_in_month(d.month, d.year);
}

std::string format_date(const Date& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." +
         std::to_string(d.year);
}

std::optional<Date> parse_date(std::string_view text) {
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

long day_number(const Date& date) {
  long y = static_cast<long>(date.year) - (date.month <= 2 ? 1 : 0);
  long month_from_march = (static_cast<long>(date.month) + 9) % 12;
  long day_of_year = (153 * month_from_march + 2) / 5 + static_cast<long>(date.day) - 1;
  return 365 * y + floor_div(y, 4) + day_of_year - kEpochShift;
}

Date date_from_day_number(long number) {
  long z = number + kEpochShift;
  long cycle = floor_div(z, kDaysInFourYears);
  long day_of_cycle = z - cycle * kDaysInFourYears;
  // The last day of a cycle is the leap day, which belongs to its 4th year.
  long year_of_cycle = (day_of_cycle - day_of_cycle / (kDaysInFourYears - 1)) / 365;
  long day_of_year = day_of_cycle - 365 * year_of_cycle;
  long month_from_march = (5 * day_of_year + 2) / 153;
  long day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
  long month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  long year = 4 * cycle + year_of_cycle + (month <= 2 ? 1 : 0);
  return Date{static_cast<uint32_t>(day), static_cast<uint32_t>(month),
              static_cast<uint32_t>(year)};
}

}  // namespace common
