// A table's day as spreadsheets store it: a serial number of days, shown as
// a date through a date number format. Spreadsheets count in the Gregorian
// calendar, except that some hold serial 60 as 29.2.1900 and others as
// 28.2.1900; only from 1.3.1900 (serial 61) on do all of them read a serial
// as the same day. A table can also hold days the Gregorian calendar lacks,
// as its leap rule makes every fourth year a leap year (29.2.2100). Such
// days have no serial that is safe to write.
#ifndef VANTELORIX_REPORT_SPREADSHEET_DAY_H_
#define VANTELORIX_REPORT_SPREADSHEET_DAY_H_

#include <optional>

#include "table_date.h"

namespace report {

// The serial of date, or nothing for a day before 1.3.1900 or one that
// is not a Gregorian day.
std::optional<double> spreadsheet_day(const common::Date& date);

}  // namespace report

#endif  // VANTELORIX_REPORT_SPREADSHEET_DAY_H_
