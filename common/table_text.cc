#include "table_text.h"

#include "decimal_comma.h"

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

// Day first or month first for a column of a/b/yyyy dates; false, with the
// line of the first date that reads both ways, when the column cannot tell.
bool decide_date_column(const std::vector<std::string>& rows, DateColumn* column,
                        ParseError* error) {
  std::vector<DateCell> cells;
  std::vector<size_t> rows_of_cells;
  for (size_t row = 0; row < rows.size(); ++row) {
    std::optional<DateCell> cell = split_date_cell(unquoted(rows[row]));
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
                  shown(unquoted(rows[row])) +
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
      !is_later(*date, table->dates.back())) {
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

// The cells after a row's date: their powers into `powers`, or false with
// the reason (the row's date is checked apart, once the date column is known).
bool parse_cells(std::string_view line, size_t line_number, char separator,
                 const std::vector<std::string>& titles, std::vector<double>* powers,
                 ParseError* error) {
  Fields fields(line, separator);
  std::string_view field;
  fields.next(&field);
  const std::string expected_count =
      std::to_string(titles.size()) + (titles.size() == 1 ? " cell" : " cells");
  size_t cells = 0;
  powers->clear();
  while (fields.next(&field)) {
    if (cells == titles.size()) {
      return fail(error, line_number,
                  "expected " + expected_count +
                      " after the date, as in the header, found more, from " +
                      shown(fields.rest_from(field)));
    }
    std::optional<double> power = parse_power(field);
    if (!power) {
      return fail(error, line_number,
                  "expected a power like 7,50 or -0,50 in cell " +
                      std::to_string(cells + 1) + " (\"" + titles[cells] +
                      "\"), found " + shown(field));
    }
    powers->push_back(*power);
    ++cells;
  }
  if (cells != titles.size()) {
    return fail(error, line_number,
                "expected " + expected_count + " after the date, as in the "
                "header, found " + std::to_string(cells));
  }
  return true;
}

bool is_blank(std::string_view line) {
  return line.find_first_not_of('\r') == std::string_view::npos;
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

TableReader::TableReader(const TwoDigitYears* years, RowSink sink)
    : years_(years), sink_(std::move(sink)) {}

void TableReader::add(std::string_view piece) {
  size_t pos = 0;
  if (!partial_.empty() || (piece.find('\n') == std::string_view::npos)) {
    size_t newline = piece.find('\n');
    if (newline == std::string_view::npos) {
      partial_.append(piece);
      return;
    }
    partial_.append(piece.substr(0, newline));
    std::string line = std::move(partial_);
    partial_.clear();
    split_line(line);
    pos = newline + 1;
  }
  for (;;) {
    size_t newline = piece.find('\n', pos);
    if (newline == std::string_view::npos) break;
    split_line(piece.substr(pos, newline - pos));
    pos = newline + 1;
  }
  partial_.assign(piece.substr(pos));
}

// A line as the file has it, without its LF: a CR before the LF belongs to
// the line end, and a byte order mark (or two, as some tools add one to a
// file that had one) is no part of the first line.
void TableReader::split_line(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  take_line(line);
}

// Blank lines at the very end come from editors and are not rows, and the
// CRs ending the last line with content go with them: a line is held back
// until what follows it shows whether it is the last.
void TableReader::take_line(std::string_view line) {
  if (first_line_) {
    first_line_ = false;
    const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    for (int i = 0; i < 2 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark; ++i) {
      line.remove_prefix(kByteOrderMark.size());
    }
  }
  if (is_blank(line)) {
    blank_run_.push_back(line.size());
    return;
  }
  if (held_) {
    std::string held = std::move(held_line_);
    held_ = false;
    handle_line(held);
  }
  for (size_t crs : blank_run_) handle_line(std::string(crs, '\r'));
  blank_run_.clear();
  if (line.back() == '\r') {
    held_line_.assign(line);
    held_ = true;
    return;
  }
  handle_line(line);
}

void TableReader::handle_line(std::string_view line) {
  const size_t line_number = lines_ + 1;
  ++lines_;
  if (line_number == 1) {
    separator_ = separator_of(line);
    header_failed_ = !parse_header(line, separator_, &table_, &error_);
    return;
  }
  if (header_failed_) return;
  // Every row's date field is kept: whether a/b/yyyy is day or month first
  // is told by the whole column, before any date is read.
  date_fields_.emplace_back(line.substr(0, line.find(separator_)));
  if (failed_) return;
  if (line.empty()) {
    failed_ = true;
    empty_line_ = true;
    error_ = ParseError{line_number,
                        "expected a row starting with a date as d.m.yyyy followed by "
                        "';', found an empty line"};
    return;
  }
  if (!parse_cells(line, line_number, separator_, table_.titles, &powers_, &error_)) {
    failed_ = true;
    return;
  }
  if (sink_) sink_(date_fields_.size() - 1, powers_);
}

std::optional<Table> TableReader::finish(ParseError* error) {
  if (!partial_.empty()) {
    std::string last = std::move(partial_);
    partial_.clear();
    take_line(last);
  }
  if (held_) {
    std::string_view last = held_line_;
    while (!last.empty() && last.back() == '\r') last.remove_suffix(1);
    held_ = false;
    handle_line(last);
  }
  // An empty text still has its one, empty, header line.
  if (lines_ == 0) handle_line("");
  if (header_failed_) {
    if (error) *error = error_;
    return std::nullopt;
  }
  DateColumn column;
  column.separator = separator_;
  column.years = years_;
  if (!decide_date_column(date_fields_, &column, error)) return std::nullopt;
  // The rows up to the first that is wrong, each date checked before its
  // cells, as the row reads from left to right.
  const size_t wrong_row = failed_ ? error_.line - 2 : date_fields_.size();
  for (size_t row = 0; row < date_fields_.size() && row <= wrong_row; ++row) {
    if (row == wrong_row && empty_line_) break;
    if (!parse_date_field(date_fields_[row], row + 2, column, &table_, error)) {
      return std::nullopt;
    }
  }
  if (failed_) {
    if (error) *error = error_;
    return std::nullopt;
  }
  date_fields_.clear();
  date_fields_.shrink_to_fit();
  return std::move(table_);
}

std::optional<Table> parse_table(std::string_view text, const TwoDigitYears* years,
                                 ParseError* error) {
  std::vector<double> powers;
  TableReader reader(years, [&powers](size_t, const std::vector<double>& row) {
    powers.insert(powers.end(), row.begin(), row.end());
  });
  reader.add(text);
  std::optional<Table> table = reader.finish(error);
  if (table) table->powers = std::move(powers);
  return table;
}

std::optional<Table> parse_table(std::string_view text, ParseError* error) {
  return parse_table(text, nullptr, error);
}

}  // namespace common
