#include "decimal_comma.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace common {

void append_decimal_comma(double value, std::string* out) {
  // to_chars gives the exact "%.2f" text of the binary value and never looks
  // at the locale.
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  std::string_view digits(text, static_cast<size_t>(result.ptr - text));
  if (digits.front() == '-' && digits.find_first_not_of("-0.") == std::string_view::npos) {
    digits.remove_prefix(1);
  }
  size_t start = out->size();
  out->append(digits);
  size_t point = out->find('.', start);
  if (point != std::string::npos) (*out)[point] = ',';
}

std::string format_decimal_comma(double value) {
  std::string text;
  append_decimal_comma(value, &text);
  return text;
}

std::optional<double> parse_decimal_comma(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  size_t comma = text.find(',');
  std::string_view whole = text.substr(0, comma);
  std::string_view fraction =
      comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  if (whole.empty()) return std::nullopt;
  if (comma != std::string_view::npos && fraction.empty()) return std::nullopt;
  // All digits go into one integer and the comma only sets the scale, so
  // "7,50" is exactly 750 / 100 rather than 7 + 0.5 with two roundings.
  if (whole.size() + fraction.size() > 18) return std::nullopt;
  int64_t digits = 0;
  for (std::string_view part : {whole, fraction}) {
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      digits = digits * 10 + (c - '0');
    }
  }
  double value = static_cast<double>(digits);
  if (!fraction.empty()) value /= std::pow(10.0, static_cast<double>(fraction.size()));
  return negative ? -value : value;
}

}  // namespace common
