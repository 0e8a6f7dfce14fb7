// A Vantelorix table held in memory: one title per column ("tSun Con nMoo"),
// one date per sampled day, and the power of every column on every day.
// parse_table is a pure function from the file's text to these values; when
// the text is not such a table it says which line is wrong and what the line
// should have held.
#ifndef VANTELORIX_REPORT_TABLE_H_
#define VANTELORIX_REPORT_TABLE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table_date.h"

namespace report {

using common::Date;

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
};

// Reads the header "Date;" followed by the column titles, then rows of
// "d.m.y;" and one decimal-comma cell per title, each field followed by ';'.
// A table that a spreadsheet saved back reads the same: titles with or
// without double quotes, lines with or without the ';' after the last field.
// Lines end in LF or CR LF; a leading UTF-8 byte order mark and blank lines
// at the very end are tolerated. Dates must increase from row to row.
std::optional<Table> parse_table(std::string_view text, ParseError* error);

}  // namespace report

#endif  // VANTELORIX_REPORT_TABLE_H_
