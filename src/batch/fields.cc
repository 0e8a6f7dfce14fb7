/*
 * Splits a delimited line into fields, reading quoted fields with doubled quotes, and quotes text
 * so that split_fields gives it back unchanged.
 */
#include "fields.h"

namespace vantelorix {

std::string_view trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t start = text.find_first_not_of(blanks);
  // Empty or all-blank text gives an empty view.
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(blanks);
  return text.substr(start, end - start + 1);
}

// An empty line gives one empty field and a trailing separator a trailing empty field: "a,,b,"
// with ',' gives a, empty, b, empty.
std::vector<std::string> split_fields(std::string_view line, char separator) {
  std::vector<std::string> fields;
  size_t at = 0;
  for (;;) {
    std::string field;
    // Blanks before an opening quote do not count.
    size_t first = line.find_first_not_of(" \t", at);
    if (first != std::string_view::npos && line[first] == '"') {
      size_t pos = first + 1;
      // Without a closing quote the field runs to the end of the line, separators included.
      for (; pos < line.size(); ++pos) {
        if (line[pos] != '"') {
          field += line[pos];
        } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
          field += '"';
          ++pos;
        } else {
          ++pos;
          break;
        }
      }
      // Whatever stands between the closing quote and the separator is kept.
      size_t next = line.find(separator, pos);
      std::string_view rest =
          line.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
      field += std::string(trim(rest));
      fields.push_back(field);
      if (next == std::string_view::npos) return fields;
      at = next + 1;
      continue;
    }
    size_t next = line.find(separator, at);
    std::string_view raw =
        line.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    fields.emplace_back(trim(raw));
    if (next == std::string_view::npos) return fields;
    at = next + 1;
  }
}

std::string quote_field(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace vantelorix
