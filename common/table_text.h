// The text of a Vantelorix table, written by vantelorix and read back by
// vantelorix-report: both sides of the layout live here, so that the two
// programs cannot drift apart.
//
// The header is "Date;" followed by one title per column in double quotes
// ("\"tSun Con nMoo\";"); each row is a date "d.m.yyyy;" followed by one
// decimal-comma power per column ("7,50;"). Every field, the last of a line
// included, is followed by ';', and lines end in LF. Spreadsheets in
// decimal-comma locales open it as it is.
//
// parse_table is a pure function from the file's text to the values; when
// the text is not such a table it says which line is wrong and what the line
// should have held.
#ifndef VANTELORIX_COMMON_TABLE_TEXT_H_
#define VANTELORIX_COMMON_TABLE_TEXT_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "date_cell.h"
#include "table_date.h"

namespace common {

// Writing, a line at a time: the header's first field, then a title cell per
// column; or a row's date cell, then a power cell per column. Each appends
// to `out`; end_table_line closes either line.

/// "Date;".
void append_header_start(std::string* out);
/// "\"tSun Con nMoo\";" for the title "tSun Con nMoo".
void append_title_cell(std::string_view title, std::string* out);
/// "3.1.2000;".
void append_date_cell(const Date& date, std::string* out);
/// "7,50;": two decimals with a decimal comma, as common/decimal_comma.h.
void append_power_cell(double power, std::string* out);
/// The cell of a column that has no power on the row's day.
constexpr std::string_view kEmptyPowerCell = "0,00;";
void end_table_line(std::string* out);

struct Table {
  std::vector<std::string> titles;
  std::vector<Date> dates;
  // Row after row, titles.size() values each: the layout the file has, so
  // memory stays one double per cell.
  std::vector<double> powers;

  size_t columns() const { return titles.size(); }
  size_t rows() const { return dates.size(); }
  double power(size_t row, size_t column) const {
    return powers[row * titles.size() + column];
  }
};

struct ParseError {
  size_t line = 0;  // 1-based line of the file
  std::string message;
  // The layout is the table's, but a spreadsheet cut its years to two digits
  // and they cannot be placed in one century.
  bool two_digit_years = false;
};

// Reads what the writing functions above write. A table that a spreadsheet
// saved back reads the same: any cell with or without double quotes, lines
// with or without the ';' after the last field, fields parted by ',' where
// the header is (as Excel saves CSV in English), powers with a decimal
// point, dates in the forms of common/date_cell.h. Lines end in LF or CR LF;
// a leading UTF-8 byte order mark and blank lines at the very end are
// tolerated. Dates must increase from row to row.
//
// A year of two digits is read within `years`; without it such a table is
// refused (two_digit_years in the error).
std::optional<Table> parse_table(std::string_view text, const TwoDigitYears* years,
                                 ParseError* error);

// The same reading fed a piece of the file at a time, so that a table need
// not be held whole: each row's powers go to the sink as the row is read,
// and finish() gives the titles and dates (no powers) or the error that
// parse_table gives for the same text. A row handed to the sink may still
// turn out wrong (its date is read at the end, once the whole date column
// shows whether a/b/yyyy is day or month first): nothing gathered from the
// rows is good unless finish() succeeds.
class TableReader {
 public:
  using RowSink = std::function<void(size_t row, const std::vector<double>& powers)>;
  TableReader(const TwoDigitYears* years, RowSink sink);
  void add(std::string_view piece);
  std::optional<Table> finish(ParseError* error);

 private:
  void split_line(std::string_view line);
  void take_line(std::string_view line);
  void handle_line(std::string_view line);

  const TwoDigitYears* years_;
  RowSink sink_;
  std::string partial_;  // the start of a line whose end is in a later piece
  bool first_line_ = true;
  std::vector<size_t> blank_run_;  // blank lines not yet known to be inside
  std::string held_line_;          // a line ending in CR, held back
  bool held_ = false;
  size_t lines_ = 0;
  Table table_;
  char separator_ = ';';
  std::vector<std::string> date_fields_;
  std::vector<double> powers_;
  bool header_failed_ = false;
  bool failed_ = false;  // a row is wrong; the first is in error_
  bool empty_line_ = false;
  ParseError error_;
};
std::optional<Table> parse_table(std::string_view text, ParseError* error);

}  // namespace common

#endif  // VANTELORIX_COMMON_TABLE_TEXT_H_
