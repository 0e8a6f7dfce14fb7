/*
 * Parses chart words by layers: parse_unsigned and split feed parse_sexagesimal, which turns
 * colon-separated parts into hours or degrees; parse_signed_hours and parse_coordinate add a sign
 * or a compass letter on top, and the public parsers pick one of them and apply their own limits.
 * The calendar functions decide Julian or Gregorian leap rules from the date alone.
 */
#include "chart_values.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "settings.h"

namespace transit_engine {
namespace {

std::string lower(std::string text) {
  // tolower gets an unsigned char value, since passing a negative char is undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An unsigned decimal: digits with at most one '.', at least one digit.
std::optional<double> parse_unsigned(const std::string& text) {
  int digits = 0, dots = 0;
  for (char c : text) {
    if (is_digit(c)) ++digits;
    else if (c == '.') ++dots;
    else return std::nullopt;
  }
  // Zero digits rejects both "" and "."; with only digits and one dot left, strtod reads the whole
  // text, so ".5" is 0.5 and "5." is 5.
  if (digits == 0 || dots > 1) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

std::vector<std::string> split(const std::string& text, char separator) {
  // The result always has at least one part: "" gives one empty part and "8::00" gives "8", "",
  // "00", whose empty part parse_unsigned then rejects.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// "h", "h:mm" or "h:mm:ss" (only the last part may have a fraction) into
// hours or degrees; minutes and seconds must stay below 60.
std::optional<double> parse_sexagesimal(const std::vector<std::string>& parts) {
  if (parts.empty() || parts.size() > 3) return std::nullopt;
  // Each part is divided by 1, 60, then 3600: "7:05:30" gives 7 + 5/60 + 30/3600 hours. The first
  // part has no upper limit here; callers bound it.
  double value = 0, scale = 1;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::optional<double> part = parse_unsigned(parts[i]);
    if (!part) return std::nullopt;
    // A fraction is allowed only in the last part, so "12.5:20" fails.
    if (i + 1 < parts.size() && *part != std::floor(*part)) return std::nullopt;
    if (i > 0 && *part >= 60) return std::nullopt;
    value += *part / scale;
    scale *= 60;
  }
  return value;
}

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
  std::vector<std::string> parts = split(rest, ':');
  std::optional<double> hours = parse_sexagesimal(parts);
  // Exactly 24 is still accepted; only larger values are refused.
  if (!hours || *hours > 24) return std::nullopt;
  // For "-0:35" the parts are "0" and "35": the zero first part resets the sign, giving +0.583.
  // "-0.5" has a single part and stays negative.
  if (parts.size() > 1 && parse_unsigned(parts[0]) == 0.0) sign = 1;
  return sign * *hours;
}

// Degrees with a compass letter: the letter either stands between degrees
// and minutes ("122W20", "122W20:15") or ends the word ("122:20W").
std::optional<double> parse_coordinate(const std::string& text, char positive,
                                       char negative, double limit) {
  // The plain signed-decimal form ("-2.35") is tried first, with the limit applied to its
  // magnitude.
  if (std::optional<double> plain = parse_number(text)) {
    if (std::fabs(*plain) > limit) return std::nullopt;
    return plain;
  }
  size_t letter_at = text.find_first_not_of("0123456789:.'");
  // The letter is the first character that is not a digit, colon, dot or apostrophe; none at all
  // ("122:20") or one at the start ("W20", "N47") is refused.
  if (letter_at == std::string::npos || letter_at == 0) return std::nullopt;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[letter_at])));
  if (letter != positive && letter != negative) return std::nullopt;
  std::string before = text.substr(0, letter_at);
  std::string after = text.substr(letter_at + 1);
  std::optional<double> value;
  if (after.empty()) {
    value = parse_sexagesimal(split(before, ':'));
  } else {
    // With the letter between degrees and minutes, the degrees must be whole digits: "12.5W20" and
    // "122:20W5" fail here.
    if (before.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // An apostrophe is read as a colon, so "73W59'30" becomes the parts 73, 59, 30.
    for (char& c : after) if (c == '\'') c = ':';
    std::vector<std::string> parts = split(after, ':');
    parts.insert(parts.begin(), before);
    value = parse_sexagesimal(parts);
  }
  if (!value || *value > limit) return std::nullopt;
  // The positive letter (W or N) keeps the value, the other negates it: "5E30" is -5.5.
  return letter == positive ? *value : -*value;
}

}  // namespace

std::optional<double> parse_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  size_t start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  // The sign is stripped before parse_unsigned, so "1e3", "nan" and a lone "-" all fail.
  std::optional<double> magnitude = parse_unsigned(text.substr(start));
  if (!magnitude) return std::nullopt;
  return text[0] == '-' ? -*magnitude : *magnitude;
}

std::optional<int> parse_integer(const std::string& text) {
  size_t start = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  // At most nine digits keeps atoi's result within int.
  if (text.size() == start || text.size() - start > 9) return std::nullopt;
  for (size_t i = start; i < text.size(); ++i)
    if (!is_digit(text[i])) return std::nullopt;
  return std::atoi(text.c_str());
}

std::optional<int> parse_month(const std::string& text) {
  // A numeric word is judged only as a number: "13" fails without trying the names.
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
    // Only the full name or its first three letters match: "Ju" and "sept" fail.
    if (word == name || word == name.substr(0, 3)) return i + 1;
  }
  return std::nullopt;
}

std::optional<double> parse_time(const std::string& text) {
  std::string word = lower(text);
  int meridian = 0;  // 1 for am, 2 for pm
  // The word must be longer than the suffix, so "am" alone is not stripped and then fails to
  // parse.
  if (word.size() > 2 && (word.compare(word.size() - 2, 2, "am") == 0 ||
                          word.compare(word.size() - 2, 2, "pm") == 0)) {
    meridian = word[word.size() - 2] == 'a' ? 1 : 2;
    word.resize(word.size() - 2);
  }
  std::optional<double> hours = parse_sexagesimal(split(word, ':'));
  if (!hours) return std::nullopt;
  if (meridian != 0) {
    // Clock hours with a suffix must lie in [1, 13); 12 drops to 0 before pm adds 12, so "12:30pm"
    // is 12.5 and "12:00am" is 0.
    if (*hours < 1 || *hours >= 13) return std::nullopt;
    if (*hours >= 12) *hours -= 12;  // 12am is midnight, 12pm noon
    if (meridian == 2) *hours += 12;
  }
  // Also rejects "24:00"; a leading minus as in "-1:00" already failed in parse_sexagesimal.
  if (*hours >= 24) return std::nullopt;
  return hours;
}

std::optional<double> parse_zone(const std::string& text) {
  if (std::optional<double> hours = parse_signed_hours(text)) return hours;
  // Reached only when the plain hours fail; the 24 limit makes "25W" fail, as does "25", which the
  // plain number path also bounds.
  return parse_coordinate(text, 'W', 'E', 24);
}

std::optional<double> parse_dst(const std::string& text) {
  std::string word = lower(text);
  if (word == "st") return 0.0;
  if (word == "dt") return 1.0;
  // Any prefix of "autodetect" with two letters or more matches, so "au" does but "a" does not.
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

bool is_julian_date(int year, int month, int day) {
  // Compared field by field: as one number YYYYMMDD a far year overflows.
  if (year != 1582) return year < 1582;
  if (month != 10) return month < 10;
  // Any day of October 1582 before the 15th counts as Julian; the day itself is not validated
  // here.
  return day < 15;
}

int days_in_month(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An out-of-range month gives 0, so is_valid_date rejects every day of it.
  if (month < 1 || month > 12) return 0;
  bool leap = year % 4 == 0;
  // The century rule applies only when the month's first day is Gregorian: 1700 February has 28
  // days, 1500 February 29.
  if (!is_julian_date(year, month, 1)) leap = leap && (year % 100 != 0 || year % 400 == 0);
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool is_valid_date(int year, int month, int day) {
  // Day 0 and negatives fail the lower bound; a bad month fails because its length is 0.
  return day >= 1 && day <= days_in_month(year, month);
}

}  // namespace transit_engine
