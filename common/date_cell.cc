/*
 * Splits a date text into three numbers, each with its digit count, plus the separator. It then
 * reads them as a date in a chosen field order, matching a two-digit year to the one century that
 * puts the day inside a given range. For slash dates, decide_slash_order reads a whole column both
 * day-first and month-first. It prefers the order that reads every cell, then the evenly spaced
 * one. If the two readings still differ, it reports the first differing cell instead of an order.
 */
#include "date_cell.h"

namespace common {

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // Reads at most max_digits digits and fails when none was read or another digit follows, so
  // "12345" with a limit of 4 is refused rather than split; the digit count is set even on
  // failure.
  bool number(size_t max_digits, uint32_t* value, uint8_t* digits) {
    size_t start = pos_;
    *value = 0;
    while (pos_ < text_.size() && pos_ - start < max_digits && is_digit(text_[pos_])) {
      *value = *value * 10 + static_cast<uint32_t>(text_[pos_++] - '0');
    }
    *digits = static_cast<uint8_t>(pos_ - start);
    return pos_ > start && (pos_ == text_.size() || !is_digit(text_[pos_]));
  }
  bool take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void skip_blanks() {
    while (take(' ')) {
    }
  }
  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool at_end() const { return pos_ == text_.size(); }

 private:
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  std::string_view text_;
  size_t pos_ = 0;
};

struct Positions {
  size_t day, month, year;
};

// Where each field sits among the cell's three numbers: month-first puts the day second,
// year-first puts it third.
Positions positions(DateOrder order) {
  switch (order) {
    case DateOrder::kMonthDayYear:
      return {1, 0, 2};
    case DateOrder::kYearMonthDay:
      return {2, 1, 0};
    case DateOrder::kDayMonthYear:
      break;
  }
  return {0, 1, 2};
}

// The years ending in `two_digits` that put the day within the range.
std::vector<Date> dates_in_range(Date date, uint32_t two_digits, const TwoDigitYears& years) {
  std::vector<Date> found;
  const long first = day_number(years.first), last = day_number(years.last);
  // Each century from the range's first year to its last is tried. With a range from 1 January
  // 1950 to 31 December 2049 and the digits 30, 1930 falls before the start and only 2030 is kept.
  for (uint32_t century = years.first.year / 100; century <= years.last.year / 100;
       ++century) {
    date.year = century * 100 + two_digits;
    if (!is_real_date(date)) continue;
    long n = day_number(date);
    if (n >= first && n <= last) found.push_back(date);
  }
  return found;
}

struct Reading {
  std::vector<Date> dates;  // as far as every cell reads, in increasing order
  bool complete = false;
  bool even = true;
};

// Stops at the first cell that fails to read, falls outside the range or is not later than the
// cell before, leaving complete false. Each later gap is compared with the gap between the first
// two dates, so days 1, 8, 15 stay even and 1, 8, 16 do not.
Reading read_column(const std::vector<DateCell>& cells, DateOrder order,
                    const TwoDigitYears* years) {
  Reading reading;
  for (const DateCell& cell : cells) {
    DateProblem problem;
    std::optional<Date> date = read_date_cell(cell, order, years, &problem);
    if (!date) return reading;
    if (years && (day_number(*date) < day_number(years->first) ||
                  day_number(*date) > day_number(years->last))) {
      return reading;
    }
    const std::vector<Date>& dates = reading.dates;
    if (!dates.empty() && day_number(*date) <= day_number(dates.back())) return reading;
    if (dates.size() >= 2 && day_number(*date) - day_number(dates.back()) !=
                                 day_number(dates[1]) - day_number(dates[0])) {
      reading.even = false;
    }
    reading.dates.push_back(*date);
  }
  reading.complete = true;
  return reading;
}

}  // namespace

std::optional<DateCell> split_date_cell(std::string_view text) {
  Scanner scan(text);
  DateCell cell;
  // The first number may have up to four digits, so year-first texts such as 2027-02-01 are read;
  // the character after it fixes the separator, which must then appear again.
  if (!scan.number(4, &cell.number[0], &cell.digits[0])) return std::nullopt;
  cell.separator = scan.peek();
  if (cell.separator != '.' && cell.separator != '/' && cell.separator != '-') {
    return std::nullopt;
  }
  for (size_t i = 1; i < 3; ++i) {
    if (!scan.take(cell.separator)) return std::nullopt;
    scan.skip_blanks();
    // The middle number has at most two digits and the last up to four; blanks are allowed after
    // each separator.
    if (!scan.number(i == 1 ? 2 : 4, &cell.number[i], &cell.digits[i])) return std::nullopt;
  }
  // A dotted date may end with one trailing dot, as in "1.2.2027.".
  if (cell.separator == '.') scan.take('.');
  if (!scan.at_end()) return std::nullopt;
  return cell;
}

std::optional<Date> read_date_cell(const DateCell& cell, DateOrder order,
                                   const TwoDigitYears* years, DateProblem* problem) {
  const Positions at = positions(order);
  Date date{cell.number[at.day], cell.number[at.month], cell.number[at.year]};
  *problem = DateProblem::kNone;
  // A day or month written with more than two digits cannot be read in this order.
  if (cell.digits[at.day] > 2 || cell.digits[at.month] > 2) {
    *problem = DateProblem::kNoSuchDay;
    return std::nullopt;
  }
  if (cell.digits[at.year] == 2) {
    if (!years) {
      *problem = DateProblem::kTwoDigitYear;
      return std::nullopt;
    }
    std::vector<Date> found = dates_in_range(date, date.year, *years);
    if (found.size() != 1) {
      // A day that no year has (31.4.) is that, whatever the century; 2000
      // has every day a year can have.
      date.year = 2000;
      *problem = !is_real_date(date) ? DateProblem::kNoSuchDay
                 : found.empty()             ? DateProblem::kOutsideYears
                                             : DateProblem::kManyCenturies;
      return std::nullopt;
    }
    return found.front();
  }
  if (!is_real_date(date)) {
    *problem = DateProblem::kNoSuchDay;
    return std::nullopt;
  }
  return date;
}

DateOrder shape_order(const DateCell& cell) {
  // A first number of three or four digits can only be a year; otherwise a slash means month-first
  // and a dot or dash means day-first.
  if (cell.digits[0] > 2) return DateOrder::kYearMonthDay;
  return cell.separator == '/' ? DateOrder::kMonthDayYear : DateOrder::kDayMonthYear;
}

std::optional<DateOrder> decide_slash_order(const std::vector<DateCell>& cells,
                                            const TwoDigitYears* years, size_t* differs) {
  const DateOrder day_first = DateOrder::kDayMonthYear, month_first = DateOrder::kMonthDayYear;
  Reading by_day = read_column(cells, day_first, years);
  Reading by_month = read_column(cells, month_first, years);
  // An order that reads every cell wins over one that stops early.
  if (by_day.complete != by_month.complete) return by_day.complete ? day_first : month_first;
  if (!by_day.complete) {
    // Neither reads the column: the one that reads further shows the fault.
    return by_day.dates.size() > by_month.dates.size() ? day_first : month_first;
  }
  if (by_day.even != by_month.even) return by_day.even ? day_first : month_first;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (by_day.dates[i] != by_month.dates[i]) {
      *differs = i;
      return std::nullopt;
    }
  }
  return month_first;
}

}  // namespace common
