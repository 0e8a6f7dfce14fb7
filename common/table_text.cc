#include "table_text.h"

#include "decimal_comma.h"
#include "text_lines.h"

namespace common {

namespace {

// The pieces of the layout that the writer and the reader share.
constexpr std::string_view kDateTitle = "Date";
constexpr char kFieldEnd = ';';
constexpr char kTitleQuote = '"';

// Quotes a piece of the offending line for a message, shortened so that a
// binary file does not flood the terminal.
std::string shown(std::string_view text) {
  const size_t kMax = 40;
  std::string shown;
  for (char c : text.substr(0, kMax)) {
    unsigned char u = static_cast<unsigned char>(c);
    shown += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > kMax) shown += "...";
  return "\"" + shown + "\"";
}

bool fail(ParseError* error, size_t line, std::string message) {
  if (error) *error = ParseError{line, std::move(message)};
  return false;
}

// The fields of a line, split at the table's separator (';', or ',' in a
// table saved by a spreadsheet in an English locale). The separator after the
// last field may be missing, as spreadsheets save it.
class Fields {
 public:
  Fields(std::string_view line, char separator)
      : whole_(line), line_(line), separator_(separator) {
    if (!line_.empty() && line_.back() == separator_) line_.remove_suffix(1);
  }
  bool next(std::string_view* field) {
    if (pos_ > line_.size()) return false;
    size_t end = line_.find(separator_, pos_);
    if (end == std::string_view::npos) end = line_.size();
    *field = line_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  }
  // The whole line from the start of `field` on.
  std::string_view rest_from(std::string_view field) const {
    return whole_.substr(static_cast<size_t>(field.data() - whole_.data()));
  }

 private:
  std::string_view whole_;
  std::string_view line_;
  char separator_;
  size_t pos_ = 0;
};

// A title is written in double quotes; a spreadsheet may save it bare.
std::optional<std::string_view> title_of(std::string_view field) {
  if (field.empty() || field[0] != kTitleQuote) {
    if (field.find(kTitleQuote) != std::string_view::npos) return std::nullopt;
    return field;
  }
  if (field.size() < 2 || field.back() != kTitleQuote) return std::nullopt;
  field = field.substr(1, field.size() - 2);
  if (field.find(kTitleQuote) != std::string_view::npos) return std::nullopt;
  return field;
}

// Spreadsheets set to quote every text cell quote the dates and powers they
// did not read as such.
std::string_view unquoted(std::string_view field) {
  std::optional<std::string_view> inner = title_of(field);
  return inner && field.size() >= 2 ? *inner : field;
}

// What is known of the table's dates before its rows are read one by one.
struct DateColumn {
  char separator = kFieldEnd;
  const TwoDigitYears* years = nullptr;
  std::optional<DateOrder> slash_order;  // day or month first, for a/b/yyyy
};

char separator_of(std::string_view header) {
  Fields fields(header, kFieldEnd);
  std::string_view first;
  fields.next(&first);
  if (unquoted(first) == kDateTitle) return kFieldEnd;
  for (std::string_view english : {"Date,", "\"Date\","}) {
    if (header.substr(0, english.size()) == english) return ',';
  }
  return kFieldEnd;
}

bool parse_header(std::string_view line, char separator, Table* table, ParseError* error) {
  Fields fields(line, separator);
  std::string_view field;
  if (!fields.next(&field) || unquoted(field) != kDateTitle) {
    return fail(error, 1,
                "expected the header of a Vantelorix table, starting with "
                "\"Date;\", found " + shown(line));
  }
  while (fields.next(&field)) {
    std::string column = "column " + std::to_string(table->titles.size() + 1);
    std::optional<std::string_view> title = title_of(field);
    if (!title) {
      return fail(error, 1,
                  "expected " + column + " as a title, in double quotes or without, "
                  "followed by ';', found " + shown(fields.rest_from(field)));
    }
    if (title->empty()) {
      return fail(error, 1, "expected " + column + " to have a title, found \"\"");
    }
    table->titles.emplace_back(*title);
  }
  return true;
}

std::string_view date_field_of(std::string_view line, char separator) {
  return unquoted(line.substr(0, line.find(separator)));
}

// Day first or month first for a column of a/b/yyyy dates; false, with the
// line of the first date that reads both ways, when the column cannot tell.
bool decide_date_column(const std::vector<std::string_view>& rows, DateColumn* column,
                        ParseError* error) {
  std::vector<DateCell> cells;
  std::vector<size_t> rows_of_cells;
  for (size_t row = 0; row < rows.size(); ++row) {
    std::optional<DateCell> cell = split_date_cell(date_field_of(rows[row], column->separator));
    if (cell && shape_order(*cell) == DateOrder::kMonthDayYear) {
      cells.push_back(*cell);
      rows_of_cells.push_back(row);
    }
  }
  if (cells.empty()) return true;
  size_t differs = 0;
  column->slash_order = decide_slash_order(cells, column->years, &differs);
  if (column->slash_order) return true;
  const size_t row = rows_of_cells[differs];
  return fail(error, row + 2,
              "cannot tell the day from the month in " +
                  shown(date_field_of(rows[row], column->separator)) +
                  ": the dates read as well day first as month first; save them as "
                  "d.m.yyyy or yyyy-mm-dd");
}

std::string date_problem(DateProblem problem, std::string_view field,
                         const TwoDigitYears* years) {
  switch (problem) {
    case DateProblem::kTwoDigitYear:
      return "expected a date with a four-digit year, found " + shown(field) +
             ": a two-digit year could be in any century; save the dates with "
             "four-digit years";
    case DateProblem::kOutsideYears:
      return "the date " + shown(field) + " has a two-digit year, and in no century " +
             "does it lie within " + years->source + "; save the dates with four-digit years";
    case DateProblem::kManyCenturies:
      return "the date " + shown(field) + " has a two-digit year, which lies within " +
             years->source + " in more than one century; save the dates with "
             "four-digit years";
    case DateProblem::kNone:
    case DateProblem::kNoSuchDay:
      break;
  }
  return "expected a date as d.m.yyyy followed by ';', found " + shown(field);
}

bool parse_date_field(std::string_view field, size_t line_number, const DateColumn& column,
                      Table* table, ParseError* error) {
  field = unquoted(field);
  std::optional<DateCell> cell = split_date_cell(field);
  DateProblem problem = DateProblem::kNoSuchDay;
  std::optional<Date> date;
  if (cell) {
    DateOrder order = shape_order(*cell);
    if (order == DateOrder::kMonthDayYear && column.slash_order) order = *column.slash_order;
    date = read_date_cell(*cell, order, column.years, &problem);
  }
  if (!date) {
    fail(error, line_number, date_problem(problem, field, column.years));
    if (error) {
      error->two_digit_years = problem == DateProblem::kTwoDigitYear ||
                               problem == DateProblem::kOutsideYears ||
                               problem == DateProblem::kManyCenturies;
    }
    return false;
  }
  if (!table->dates.empty() &&
      day_number(*date) <= day_number(table->dates.back())) {
    return fail(error, line_number,
                "expected a date after " + format_date(table->dates.back()) +
                    " (rows are in date order), found " + format_date(*date));
  }
  table->dates.push_back(*date);
  return true;
}

// The table's decimal comma, or the decimal point of a spreadsheet in a
// locale that writes one.
std::optional<double> parse_power(std::string_view field) {
  field = unquoted(field);
  size_t point = field.find('.');
  if (point == std::string_view::npos || field.find(',') != std::string_view::npos) {
    return parse_decimal_comma(field);
  }
  std::string comma(field);
  comma[point] = ',';
  return parse_decimal_comma(comma);
}

bool parse_row(std::string_view line, size_t line_number, const DateColumn& column,
               Table* table, ParseError* error) {
  if (line.empty()) {
    return fail(error, line_number,
                "expected a row starting with a date as d.m.yyyy followed by "
                "';', found an empty line");
  }
  Fields fields(line, column.separator);
  std::string_view field;
  fields.next(&field);
  if (!parse_date_field(field, line_number, column, table, error)) return false;
  const std::string expected_count =
      std::to_string(table->columns()) + (table->columns() == 1 ? " cell" : " cells");
  size_t cells = 0;
  while (fields.next(&field)) {
    if (cells == table->columns()) {
      return fail(error, line_number,
                  "expected " + expected_count +
                      " after the date, as in the header, found more, from " +
                      shown(fields.rest_from(field)));
    }
    std::optional<double> power = parse_power(field);
    if (!power) {
      return fail(error, line_number,
                  "expected a power like 7,50 or -0,50 in cell " +
                      std::to_string(cells + 1) + " (\"" + table->titles[cells] +
                      "\"), found " + shown(field));
    }
    table->powers.push_back(*power);
    ++cells;
  }
  if (cells != table->columns()) {
    return fail(error, line_number,
                "expected " + expected_count + " after the date, as in the "
                "header, found " + std::to_string(cells));
  }
  return true;
}

}  // namespace

void append_header_start(std::string* out) { out->append(kDateTitle).push_back(kFieldEnd); }

void append_title_cell(std::string_view title, std::string* out) {
  out->push_back(kTitleQuote);
  out->append(title);
  out->push_back(kTitleQuote);
  out->push_back(kFieldEnd);
}

void append_date_cell(const Date& date, std::string* out) {
  out->append(format_date(date)).push_back(kFieldEnd);
}

void append_power_cell(double power, std::string* out) {
  append_decimal_comma(power, out);
  out->push_back(kFieldEnd);
}

void end_table_line(std::string* out) { out->push_back('\n'); }

std::optional<Table> parse_table(std::string_view text, const TwoDigitYears* years,
                                 ParseError* error) {
  const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // Blank lines at the very end come from editors and are not rows.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  TextLines lines(text);
  TextLine line;
  // An empty text still has its one, empty, header line.
  lines.next(&line);
  const std::string_view header = line.text;
  std::vector<std::string_view> rows;
  while (lines.next(&line)) rows.push_back(line.text);

  Table table;
  DateColumn column;
  column.separator = separator_of(header);
  column.years = years;
  if (!parse_header(header, column.separator, &table, error)) return std::nullopt;
  if (!decide_date_column(rows, &column, error)) return std::nullopt;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (!parse_row(rows[row], row + 2, column, &table, error)) return std::nullopt;
  }
  return table;
}

std::optional<Table> parse_table(std::string_view text, ParseError* error) {
  return parse_table(text, nullptr, error);
}

}  // namespace common
