/*
 * Turns a chart's semicolon table into long lines: a header "Date;" with quoted column titles,
 * then rows "d.m.yyyy;" with one power per title. feed takes text in pieces of any size, keeps an
 * unfinished last line in rest_ and passes each complete line to take_line. The first line goes to
 * header, which records the titles, and every later one to row, which writes a line per power
 * above zero. finish passes a last line that has no line end; after any false the reason stays in
 * error().
 */
#include "long_table.h"

#include <cstdio>
#include <cstdlib>

#include "chart_dates.h"

namespace vantelorix {

namespace {

bool digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The next field of a table line, every field ending in ';'.
bool next_field(std::string_view* line, std::string_view* field) {
  // Text after the last ';' stays in line; callers require it to be empty.
  size_t end = line->find(';');
  if (end == std::string_view::npos) return false;
  *field = line->substr(0, end);
  line->remove_prefix(end + 1);
  return true;
}

// "d.m.yyyy" as a date.
bool table_day(std::string_view text, Date* date) {
  size_t first = text.find('.');
  size_t second = first == std::string_view::npos ? first : text.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  std::string_view d = text.substr(0, first), m = text.substr(first + 1, second - first - 1),
                   y = text.substr(second + 1);
  if (!digits(d) || !digits(m) || !digits(y) || d.size() > 2 || m.size() > 2 || y.size() > 4)
    return false;
  date->day = static_cast<uint32_t>(std::atoi(std::string(d).c_str()));
  date->month = static_cast<uint32_t>(std::atoi(std::string(m).c_str()));
  date->year = static_cast<uint32_t>(std::atoi(std::string(y).c_str()));
  return date->month >= 1 && date->month <= 12 && date->day >= 1 &&
         date->day <= days_in_walk_month(date->month, date->year) && date->year >= 1;
}

// A power cell as the long table writes it; empty for none above zero.
// The table's own form ("12,50") is copied; any other number is rounded
// to two decimals as the table would have.
bool power_text(std::string_view cell, char* text, std::string_view* power) {
  // In this form "12,50" becomes "12.50" in text, and "0,00" an empty power.
  size_t comma = cell.find(',');
  if (comma != std::string_view::npos && cell.size() == comma + 3 && digits(cell.substr(0, comma)) &&
      digits(cell.substr(comma + 1))) {
    bool zero = true;
    for (char c : cell) zero = zero && (c == '0' || c == ',');
    if (zero) {
      *power = {};
      return true;
    }
    cell.copy(text, cell.size());
    text[comma] = '.';
    *power = std::string_view(text, cell.size());
    return true;
  }
  // Any other cell goes through strtod once commas become points: "7,5" prints as "7.50", 0.004
  // rounds to "0.00" and counts as none, and negative values give none. An empty cell is refused.
  std::string number(cell);
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  char* end = nullptr;
  double value = std::strtod(number.c_str(), &end);
  if (number.empty() || end != number.c_str() + number.size()) return false;
  *power = {};
  if (!(value > 0)) return true;
  int size = std::snprintf(text, 32, "%.2f", value);
  if (std::string_view(text, size) == "0.00") return true;
  *power = std::string_view(text, size);
  return true;
}

}  // namespace

// With both columns this is "chart;group;date;offset;transit;power", the order in which row writes
// its fields.
std::string long_table_header(const LongTableLayout& layout) {
  std::string header = "chart;";
  if (layout.group) header += "group;";
  header += "date;";
  if (layout.offset) header += "offset;";
  return header + "transit;power";
}

LongTableLines::LongTableLines(const LongTableLayout& layout, const std::string& id,
                               const std::string& group, int64_t event_day)
    : layout_(layout), id_(id), group_(group), event_day_(event_day) {}

bool LongTableLines::fail(const std::string& reason) {
  // line_ already counts the line being taken, so the number is 1-based.
  error_ = "line " + std::to_string(line_) + ": " + reason;
  return false;
}

bool LongTableLines::feed(std::string_view piece, std::string* out) {
  // A line split across pieces is completed from the start of this one; when this piece has no
  // line end, all of it joins that line.
  if (!rest_.empty()) {
    size_t end = piece.find('\n');
    if (end == std::string_view::npos) {
      rest_.append(piece);
      return true;
    }
    rest_.append(piece.substr(0, end));
    piece.remove_prefix(end + 1);
    std::string line;
    line.swap(rest_);
    if (!take_line(line, out)) return false;
  }
  for (;;) {
    size_t end = piece.find('\n');
    if (end == std::string_view::npos) break;
    if (!take_line(piece.substr(0, end), out)) return false;
    piece.remove_prefix(end + 1);
  }
  // Copied, because piece points into the caller's text only for this call.
  rest_.assign(piece);
  return true;
}

bool LongTableLines::finish(std::string* out) {
  if (!rest_.empty()) {
    std::string line;
    line.swap(rest_);
    if (!take_line(line, out)) return false;
  }
  if (!seen_header_) {
    line_ = 1;
    return fail("the table is empty");
  }
  return true;
}

bool LongTableLines::take_line(std::string_view line, std::string* out) {
  ++line_;
  // One carriage return is dropped, so CRLF tables read like LF ones.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!seen_header_) return header(line);
  // Blank lines at the very end, as the table reader allows.
  if (line.empty()) return true;
  return row(line, out);
}

bool LongTableLines::header(std::string_view line) {
  std::string_view field;
  if (!next_field(&line, &field) || field != "Date")
    return fail("the header should begin with Date; and a title per column");
  while (next_field(&line, &field)) {
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
      return fail("a column title should stand in double quotes");
    titles_.emplace_back(field.substr(1, field.size() - 2));
  }
  if (!line.empty()) return fail("the header should end with ;");
  seen_header_ = true;
  return true;
}

bool LongTableLines::row(std::string_view line, std::string* out) {
  std::string_view field;
  Date date;
  if (!next_field(&line, &field) || !table_day(field, &date))
    return fail("a row should begin with its date d.m.yyyy;");
  char iso[64];
  int size = std::snprintf(iso, sizeof iso, "%04u-%02u-%02u", date.year, date.month, date.day);
  // prefix_ holds chart, group, date and offset, which every line of this row shares.
  prefix_.assign(id_).append(";");
  if (layout_.group) prefix_.append(group_).append(";");
  prefix_.append(iso, static_cast<size_t>(size)).append(";");
  if (layout_.offset) {
    // A row one day number after the event's gives 1, one before gives -1.
    prefix_.append(std::to_string(common::day_number(date) - event_day_)).append(";");
  }
  size_t column = 0;
  char text[40];
  while (column < titles_.size() && next_field(&line, &field)) {
    std::string_view power;
    if (!power_text(field, text, &power)) return fail("a power should be a number such as 7,50");
    if (!power.empty()) {
      // For "1.2.2000;12,50;0,00;" with titles A and B, chart c1 gives only
      // "c1;2000-02-01;A;12.50".
      out->append(prefix_).append(titles_[column]).append(";").append(power).append("\n");
    }
    ++column;
  }
  // Too few fields, or text after the last title's field, fails the row; the lines of its earlier
  // cells are already in out.
  if (column != titles_.size() || !line.empty()) {
    return fail("the row should have " + std::to_string(titles_.size()) +
                " powers, each followed by ;");
  }
  return true;
}

bool append_long_lines(std::string_view table, const std::string& id, std::string* out,
                       std::string* error) {
  // The default layout has neither group nor offset, matching kLongTableHeader.
  LongTableLines lines(LongTableLayout{}, id, "");
  // Lines go to this scratch string and reach out only on success, because a row may fail after
  // writing part of its lines.
  std::string text;
  if (!lines.feed(table, &text) || !lines.finish(&text)) {
    *error = lines.error();
    return false;
  }
  out->append(text);
  return true;
}

}  // namespace vantelorix
