// A table's date cell as vantelorix writes it (3.1.2027) and as spreadsheets
// save it back in the locale of whoever saved it: 03.01.2027 (de-DE),
// 1/3/2027 or 01/03/2027 (en-US), 03/01/2027 (en-GB, fr-FR), 2027-01-03
// (ISO, sv-SE), 2027/01/03 (ja-JP), 3-1-2027 (nl-NL), 3. 1. 2027 (cs-CZ),
// 2027. 01. 03. (hu-HU), and the same with the year cut to two digits
// (03.01.27), which is what LibreOffice shows by default.
//
// Which number is the day and which the month is a matter of the whole
// column, not of one cell (01/02/2027 reads both ways), so the order is
// decided once for a table. A two-digit year could be in any century: it is
// read only within a range of dates the caller knows the table lies in.
#ifndef VANTELORIX_COMMON_DATE_CELL_H_
#define VANTELORIX_COMMON_DATE_CELL_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_date.h"

namespace common {

/// The three numbers of a date cell, in the order they stand, before it is
/// known which is which.
struct DateCell {
  std::array<uint32_t, 3> number{};
  std::array<uint8_t, 3> digits{};
  char separator = '.';
};

/// Three runs of one to four digits (the first and last of up to four)
/// parted by one kind of separator ('.', '/' or '-'), each optionally
/// followed by blanks; a final '.' is allowed after a '.'-parted date.
/// Nothing for anything else ("1.1.", "3/1", "a.1.2000").
std::optional<DateCell> split_date_cell(std::string_view text);

enum class DateOrder { kDayMonthYear, kMonthDayYear, kYearMonthDay };

/// The dates a two-digit year is read within (inclusive), and what they are,
/// for messages: "the dates of run.vxc (1.1.2027 to 31.12.2027)".
struct TwoDigitYears {
  Date first, last;
  std::string source;
};

enum class DateProblem {
  kNone,
  kNoSuchDay,      // not a day of the calendar, or not a date at all
  kTwoDigitYear,   // a two-digit year and no range to read it in
  kOutsideYears,   // a two-digit year that no century puts within the range
  kManyCenturies,  // a two-digit year that more than one century puts there
};

/// The date `cell` stands for when its numbers are in `order`; a year of
/// exactly two digits is read within `years`. The problem when there is none.
std::optional<Date> read_date_cell(const DateCell& cell, DateOrder order,
                                   const TwoDigitYears* years, DateProblem* problem);

/// The order a cell's shape says: year first when the first number has
/// more than two digits, month first after '/' (to be checked against the
/// column by decide_slash_order), day first otherwise.
DateOrder shape_order(const DateCell& cell);

/// For a column of '/'-parted dates with the year last: day first or month
/// first, whichever reads every cell as a day, in increasing order (and
/// within `years` when given); when both do, the one with even steps, as
/// tables are sampled. Nothing when the column reads as well both ways; then
/// `*differs` is the index of the first cell the two orders read apart.
std::optional<DateOrder> decide_slash_order(const std::vector<DateCell>& cells,
                                            const TwoDigitYears* years, size_t* differs);

}  // namespace common

#endif  // VANTELORIX_COMMON_DATE_CELL_H_
