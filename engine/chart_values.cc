#include "chart_values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "settings.h"
#include "sexagesimal.h"

namespace transit_engine {
namespace {

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Hours with an optional leading sign, as used for zones and DST. Astrolog
// takes the sign from the whole hours, which a zero hour does not keep: it
// reads "-0:35" as 0:35 west, the local mean time of many an old chart.
std::optional<double> parse_signed_hours(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double sign = 1;
  std::string rest = text;
  if (rest[0] == '+' || rest[0] == '-') {
    if (rest[0] == '-') sign = -1;
    rest = rest.substr(1);
  }
  std::optional<double> hours = common::parse_sexagesimal(rest);
  if (!hours || *hours > 24) return std::nullopt;
  size_t colon = rest.find(':');
  if (colon != std::string::npos && common::parse_sexagesimal(rest.substr(0, colon)) == 0.0) {
    sign = 1;
  }
  return sign * *hours;
}

// Degrees with a compass letter, within the limit either way.
std::optional<double> parse_coordinate(const std::string& text, char positive,
                                       char negative, double limit) {
  std::optional<double> value = common::parse_compass_degrees(text, positive, negative);
  if (!value || std::fabs(*value) > limit) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> parse_integer(const std::string& text) {
  size_t start = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (text.size() == start || text.size() - start > 9) return std::nullopt;
  for (size_t i = start; i < text.size(); ++i)
    if (!is_digit(text[i])) return std::nullopt;
  return std::atoi(text.c_str());
}

std::optional<int> parse_month(const std::string& text) {
  if (std::optional<int> number = parse_integer(text)) {
    if (*number >= 1 && *number <= 12) return number;
    return std::nullopt;
  }
  static const char* const kNames[12] = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  std::string word = lower(text);
  for (int i = 0; i < 12; ++i) {
    std::string name = kNames[i];
    if (word == name || word == name.substr(0, 3)) return i + 1;
  }
  return std::nullopt;
}

std::optional<double> parse_time(const std::string& text) {
  std::string word = lower(text);
  int meridian = 0;  // 1 for am, 2 for pm
  if (word.size() > 2 && (word.compare(word.size() - 2, 2, "am") == 0 ||
                          word.compare(word.size() - 2, 2, "pm") == 0)) {
    meridian = word[word.size() - 2] == 'a' ? 1 : 2;
    word.resize(word.size() - 2);
  }
  std::optional<double> hours = common::parse_sexagesimal(word);
  if (!hours) return std::nullopt;
  if (meridian != 0) {
    if (*hours < 1 || *hours >= 13) return std::nullopt;
    if (*hours >= 12) *hours -= 12;  // 12am is midnight, 12pm noon
    if (meridian == 2) *hours += 12;
  }
  if (*hours >= 24) return std::nullopt;
  return hours;
}

std::optional<double> parse_zone(const std::string& text) {
  if (std::optional<double> hours = parse_signed_hours(text)) return hours;
  return parse_coordinate(text, 'W', 'E', 24);
}

std::optional<double> parse_dst(const std::string& text) {
  std::string word = lower(text);
  if (word == "st") return 0.0;
  if (word == "dt") return 1.0;
  if (word.size() >= 2 && std::string("autodetect").compare(0, word.size(), word) == 0)
    return kDstAutodetect;
  return parse_signed_hours(text);
}

std::optional<double> parse_longitude(const std::string& text) {
  return parse_coordinate(text, 'W', 'E', 180);
}

std::optional<double> parse_latitude(const std::string& text) {
  return parse_coordinate(text, 'N', 'S', 90);
}

}  // namespace transit_engine
