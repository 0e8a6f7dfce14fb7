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

// The fields of a line, split at ';'. The ';' after the last field may be
// missing, as spreadsheets save it.
class Fields {
 public:
  explicit Fields(std::string_view line) : whole_(line), line_(line) {
    if (!line_.empty() && line_.back() == kFieldEnd) line_.remove_suffix(1);
  }
  bool next(std::string_view* field) {
    if (pos_ > line_.size()) return false;
    size_t end = line_.find(kFieldEnd, pos_);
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

bool parse_header(std::string_view line, Table* table, ParseError* error) {
  Fields fields(line);
  std::string_view field;
  if (!fields.next(&field) || field != kDateTitle) {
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

bool parse_date_field(std::string_view field, size_t line_number, Table* table,
                      ParseError* error) {
  std::optional<Date> date = parse_date(field);
  if (!date) {
    return fail(error, line_number,
                "expected a date as d.m.yyyy followed by ';', found " + shown(field));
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

bool parse_row(std::string_view line, size_t line_number, Table* table,
               ParseError* error) {
  if (line.empty()) {
    return fail(error, line_number,
                "expected a row starting with a date as d.m.yyyy followed by "
                "';', found an empty line");
  }
  Fields fields(line);
  std::string_view field;
  fields.next(&field);
  if (!parse_date_field(field, line_number, table, error)) return false;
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
    std::optional<double> power = parse_decimal_comma(field);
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

std::optional<Table> parse_table(std::string_view text, ParseError* error) {
  const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // Blank lines at the very end come from editors and are not rows.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  Table table;
  TextLines lines(text);
  TextLine line;
  size_t line_number = 0;
  // An empty text still has its one, empty, header line.
  lines.next(&line);
  do {
    ++line_number;
    bool ok = line_number == 1 ? parse_header(line.text, &table, error)
                               : parse_row(line.text, line_number, &table, error);
    if (!ok) return std::nullopt;
  } while (lines.next(&line));
  return table;
}

}  // namespace common
