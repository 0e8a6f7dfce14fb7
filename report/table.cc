#include "table.h"

#include "decimal_comma.h"

namespace report {

namespace {

// Quotes a piece of the offending line for a message, shortened so that a
// binary file does not flood the terminal.
std::string Shown(std::string_view text) {
  // Keeps at most 40 bytes, turns control bytes and DEL into '?', and adds "..." when cut. For
  // example, a tab in "a\tb" shows as "a?b".
  const size_t kMax = 40;
  std::string shown;
  for (char c : text.substr(0, kMax)) {
    unsigned char u = static_cast<unsigned char>(c);
    shown += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > kMax) shown += "...";
  return "\"" + shown + "\"";
}

// Returns false so that callers can write `return Fail(...)`. When `error` is null, only the false
// is returned.
bool Fail(ParseError* error, size_t line, std::string message) {
  if (error) *error = ParseError{line, std::move(message)};
  return false;
}

// The header must begin "Date;", and each later field must be "\"title\";". A header of just
// "Date;" gives a table with no columns.
bool ParseHeader(std::string_view line, Table* table, ParseError* error) {
  const std::string_view kStart = "Date;";
  if (line.substr(0, kStart.size()) != kStart) {
    return Fail(error, 1,
                "expected the header of a Vantelorix table, starting with "
                "\"Date;\", found " + Shown(line));
  }
  std::string_view rest = line.substr(kStart.size());
  while (!rest.empty()) {
    // The search starts at 1 so the opening quote is not taken as the closing one. A field without
    // a leading quote gives npos and fails.
    size_t close = rest[0] == '"' ? rest.find('"', 1) : std::string_view::npos;
    // Fails when the closing quote is missing, is the line's last byte, or is not followed by ';'.
    // Titles therefore cannot contain '"'.
    if (close == std::string_view::npos || close + 1 >= rest.size() ||
        rest[close + 1] != ';') {
      return Fail(error, 1,
                  "expected column " + std::to_string(table->titles.size() + 1) +
                      " as a title in double quotes followed by ';', found " +
                      Shown(rest));
    }
    if (close == 1) {
      return Fail(error, 1,
                  "expected column " + std::to_string(table->titles.size() + 1) +
                      " to have a title, found \"\"");
    }
    // For rest = "\"ab\";…", close is 3, so the title is "ab" and 5 bytes are removed.
    table->titles.emplace_back(rest.substr(1, close - 1));
    rest.remove_prefix(close + 2);
  }
  return true;
}

bool ParseRow(std::string_view line, size_t line_number, Table* table,
              ParseError* error) {
  // Trailing newlines were stripped, so an empty line here lies between rows.
  if (line.empty()) {
    return Fail(error, line_number,
                "expected a row starting with a date as d.m.yyyy followed by "
                "';', found an empty line");
  }
  if (line.back() != ';') {
    return Fail(error, line_number,
                "expected every field to be followed by ';', but the line ends "
                "with " + Shown(line.substr(line.rfind(';') + 1)));
  }
  // A ';' is certain to exist here, since the line ends with one.
  size_t end = line.find(';');
  std::string_view date_text = line.substr(0, end);
  std::optional<Date> date = ParseDate(date_text);
  if (!date) {
    return Fail(error, line_number,
                "expected a date as d.m.yyyy followed by ';', found " +
                    Shown(date_text));
  }
  // The comparison is by day number and is strict, so a repeated date is rejected as well as a
  // backward one.
  if (!table->dates.empty() &&
      DayNumber(*date) <= DayNumber(table->dates.back())) {
    return Fail(error, line_number,
                "expected a date after " + FormatDate(table->dates.back()) +
                    " (rows are in date order), found " + FormatDate(*date));
  }
  size_t cells = 0;
  size_t start = end + 1;
  const std::string expected_count =
      std::to_string(table->columns()) +
      (table->columns() == 1 ? " cell" : " cells");
  // Because the line ends with ';', every find succeeds, and after the last cell start equals the
  // size, which ends the loop.
  while (start < line.size()) {
    end = line.find(';', start);
    std::string_view cell = line.substr(start, end - start);
    // This check comes before parsing, so titles[cells] below never reads past the last title.
    if (cells == table->columns()) {
      return Fail(error, line_number,
                  "expected " + expected_count +
                      " after the date, as in the header, found more, from " +
                      Shown(line.substr(start)));
    }
    std::optional<double> power = ParseDecimalComma(cell);
    if (!power) {
      return Fail(error, line_number,
                  "expected a power like 7,50 or -0,50 in cell " +
                      std::to_string(cells + 1) + " (\"" +
                      table->titles[cells] + "\"), found " + Shown(cell));
    }
    // Powers land row-major. On a later failure the half-filled table is thrown away with the
    // nullopt.
    table->powers.push_back(*power);
    ++cells;
    start = end + 1;
  }
  if (cells != table->columns()) {
    return Fail(error, line_number,
                "expected " + expected_count + " after the date, as in the "
                "header, found " + std::to_string(cells));
  }
  // The date is appended last, so dates.size() counts only complete rows.
  table->dates.push_back(*date);
  return true;
}

}  // namespace

std::optional<Table> ParseTable(std::string_view text, ParseError* error) {
  const std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // Blank lines at the very end come from editors and are not rows.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  Table table;
  size_t line_number = 0;
  size_t start = 0;
  bool more = true;
  // The text is split on '\n'. The last line has no '\n', so `end` is npos and substr takes the
  // rest of the text. A trailing '\r' is removed so CRLF files read the same.
  while (more) {
    size_t end = text.find('\n', start);
    more = end != std::string_view::npos;
    std::string_view line = text.substr(start, more ? end - start : end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_number;
    bool ok = line_number == 1 ? ParseHeader(line, &table, error)
                               : ParseRow(line, line_number, &table, error);
    if (!ok) return std::nullopt;
    start = end + 1;
  }
  return table;
}

}  // namespace report
