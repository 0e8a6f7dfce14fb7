/*
 * Parses angles and hours written as plain decimals, as colon-separated parts of sixty, or with a
 * compass letter that sets the sign. parse_compass_degrees tries parse_number first, then splits
 * the text at its letter and hands the rewritten degrees to parse_sexagesimal. All three rest on
 * parse_unsigned, which checks every character before strtod reads the number.
 */
#include "sexagesimal.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace common {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An unsigned decimal: digits with at most one '.', at least one digit.
std::optional<double> parse_unsigned(const std::string& text) {
  // Only digits and dots pass, so strtod never sees a sign, a blank or an exponent; "8e11" is
  // refused here rather than read as 8×10^11, which leaves the 'e' for parse_compass_degrees.
  int digits = 0, dots = 0;
  for (char c : text) {
    if (is_digit(c)) ++digits;
    else if (c == '.') ++dots;
    else return std::nullopt;
  }
  // "." alone and "1.2.3" are refused, while "5." and ".5" pass and read as 5 and 0.5.
  if (digits == 0 || dots > 1) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

std::vector<std::string> split(const std::string& text, char separator) {
  // Starts with one empty part, so there is always one part more than separators: "" gives [""]
  // and "5:" gives ["5", ""]; an empty part then fails parse_unsigned.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

std::optional<double> parse_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // A lone sign leaves an empty rest, which parse_unsigned refuses.
  size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  std::optional<double> magnitude = parse_unsigned(text.substr(start));
  if (!magnitude) return std::nullopt;
  return text[0] == '-' ? -*magnitude : *magnitude;
}

std::optional<double> parse_sexagesimal(const std::string& text) {
  std::vector<std::string> parts = split(text, ':');
  if (parts.size() > 3) return std::nullopt;
  double value = 0, scale = 1;
  // Part i is divided by 60^i, so "7:05:30" gives 7 + 5/60 + 30/3600 ≈ 7.0917. The first part has
  // no upper bound.
  for (size_t i = 0; i < parts.size(); ++i) {
    std::optional<double> part = parse_unsigned(parts[i]);
    if (!part) return std::nullopt;
    if (i + 1 < parts.size() && *part != std::floor(*part)) return std::nullopt;
    if (i > 0 && *part >= 60) return std::nullopt;
    value += *part / scale;
    scale *= 60;
  }
  return value;
}

std::optional<double> parse_compass_degrees(const std::string& text, char positive,
                                            char negative) {
  if (std::optional<double> plain = parse_number(text)) return plain;
  // Only text that is no signed decimal gets here; in "-122W20" the '-' is found as the letter at
  // position 0, so the text is refused.
  size_t letter_at = text.find_first_not_of("0123456789:.'");
  if (letter_at == std::string::npos || letter_at == 0) return std::nullopt;
  // Lower-case letters match too, so "8e11" gives 8 + 11/60 east; `positive` and `negative` must
  // be upper case to ever match.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[letter_at])));
  if (letter != positive && letter != negative) return std::nullopt;
  std::string before = text.substr(0, letter_at);
  std::string after = text.substr(letter_at + 1);
  std::optional<double> value;
  // With the letter at the end, "122:20W" reads "122:20" as it stands.
  if (after.empty()) {
    value = parse_sexagesimal(before);
  } else {
    // With the letter between degrees and minutes, the degrees must be whole digits and
    // apostrophes become colons: "122W20'15" is read as "122:20:15" and then negated for 'W'.
    if (before.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    for (char& c : after) if (c == '\'') c = ':';
    value = parse_sexagesimal(before + ":" + after);
  }
  if (!value) return std::nullopt;
  return letter == positive ? *value : -*value;
}

}  // namespace common
