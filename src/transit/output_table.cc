#include "output_table.h"

#include <charconv>

void append_power_text(float power, std::string* out) {
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, static_cast<double>(power),
                              std::chars_format::fixed, 2);
  std::string_view digits(text, static_cast<size_t>(result.ptr - text));
  if (digits.front() == '-' && digits.find_first_not_of("-0.") == std::string_view::npos) {
    digits.remove_prefix(1);
  }
  size_t start = out->size();
  out->append(digits);
  size_t point = out->find('.', start);
  if (point != std::string::npos) (*out)[point] = ',';
}

void append_power_cell(float power, std::string* out) {
  append_power_text(power, out);
  out->push_back(';');
}

void append_column_title(const Combination& c, std::string* out) {
  out->append("\"t").append(kBodies[c.tp].code).append(" ");
  out->append(kAspects[c.asp].code).append(" n");
  out->append(kBodies[c.np].code).append("\";");
}
