/*
 * Implements the cursor scanners: each skips blanks with is_scan_space, reads its token, and moves
 * pos only past what it took. scan_float first measures the number by hand (sign, digits, point,
 * fraction, and an exponent only if the exponent has digits) and then converts that span with
 * std::from_chars. When the result is out of range, decimal_exponent decides whether the value was
 * too large or too small.
 */
#include "text_scan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace common {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

size_t skip_digits(std::string_view s, size_t pos) {
  while (pos < s.size() && is_digit(s[pos])) ++pos;
  return pos;
}

// The power of ten of the leading digit of a number text that holds at least
// one digit other than zero ("123.4" gives 2, "0.05e-3" gives -5).
long decimal_exponent(std::string_view number) {
  long exponent = 0;
  size_t e = number.find_first_of("eE");
  if (e != std::string_view::npos) {
    size_t p = e + 1;
    bool negative = p < number.size() && number[p] == '-';
    if (p < number.size() && (number[p] == '-' || number[p] == '+')) ++p;
    for (; p < number.size(); ++p) {
      // Digits stop adding once the value reaches 100000, which keeps the long from overflowing on
      // a very long exponent and is still far beyond any float exponent.
      if (exponent < 100000) exponent = exponent * 10 + (number[p] - '0');
    }
    if (negative) exponent = -exponent;
    number = number.substr(0, e);
  }
  size_t point = number.find('.');
  size_t int_digits = point == std::string_view::npos ? number.size() : point;
  long position = 0;  // digits counted so far, the point left out
  for (char c : number) {
    if (c == '.') continue;
    // At the first nonzero digit, the result is the exponent plus the integer digit count, minus
    // one, minus the zeros already passed. For example, "1e-60" gives -60 + 1 - 1 - 0 = -60.
    if (c != '0') return exponent + static_cast<long>(int_digits) - 1 - position;
    ++position;
  }
  return 0;
}

}  // namespace

void TextCursor::skip_space() {
  const char* p = text.data() + pos;
  const char* end = text.data() + text.size();
  while (p < end && is_scan_space(*p)) ++p;
  pos = static_cast<size_t>(p - text.data());
}

bool TextCursor::quoted(std::string_view* out) {
  size_t open = pos;
  while (open < text.size() && is_scan_space(text[open])) ++open;
  // open is a local, so on failure pos stays where it was and the caller can try word() instead.
  if (open >= text.size() || text[open] != '"') return false;
  size_t close = text.find('"', open + 1);
  if (close == std::string_view::npos) return false;
  *out = text.substr(open + 1, close - open - 1);
  pos = close + 1;
  return true;
}

bool TextCursor::word(std::string_view* out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  const char* p = begin + pos;
  while (p < end && is_scan_space(*p)) ++p;
  const char* start = p;
  while (p < end && !is_scan_space(*p)) ++p;
  pos = static_cast<size_t>(p - begin);
  if (p == start) return false;
  *out = std::string_view(start, static_cast<size_t>(p - start));
  return true;
}

bool TextCursor::integer(int32_t* out) {
  skip_space();
  size_t p = pos;
  bool negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    negative = text[p] == '-';
    ++p;
  }
  size_t digits_end = skip_digits(text, p);
  if (digits_end == p) return false;
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;
  for (size_t i = p; i < digits_end; ++i) {
    uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // Once a digit would pass the limit, the magnitude pins at the limit and stays there; for
    // example, 99999999999999999999999 ends at 2^63 - 1, whose low 32 bits read as -1.
    if (magnitude > (limit - digit) / 10) {
      magnitude = limit;
    } else {
      magnitude = magnitude * 10 + digit;
    }
  }
  // Negation is done in unsigned arithmetic, which wraps instead of overflowing. For example, "-7"
  // gives 2^64 - 7, whose low 32 bits are -7.
  uint64_t value = negative ? 0 - magnitude : magnitude;
  *out = static_cast<int32_t>(static_cast<uint32_t>(value));
  pos = digits_end;
  return true;
}

NumberScan scan_float(TextCursor* cursor, float* out) {
  cursor->skip_space();
  std::string_view s = cursor->text;
  size_t p = cursor->pos;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    negative = s[p] == '-';
    ++p;
  }
  size_t number_start = p;
  size_t int_end = skip_digits(s, p);
  size_t end = int_end;
  bool has_digits = int_end > p;
  if (end < s.size() && s[end] == '.') {
    size_t frac_end = skip_digits(s, end + 1);
    has_digits = has_digits || frac_end > end + 1;
    end = frac_end;
  }
  // Requiring a digit here is also what turns away "inf" and "nan", which from_chars would
  // otherwise accept.
  if (!has_digits) return NumberScan::kNone;
  if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
    size_t q = end + 1;
    if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
    size_t exp_end = skip_digits(s, q);
    // An "e" with no exponent digits after it is not taken, so "3e" reads as 3 and stops before
    // the e.
    if (exp_end > q) end = exp_end;
  }
  float magnitude = 0;
  // from_chars is given the text after the sign, because it accepts no leading plus; the sign is
  // applied at the end.
  const char* first = s.data() + number_start;
  const char* last = s.data() + end;
  auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
  NumberScan status = NumberScan::kOk;
  if (result.ec == std::errc::result_out_of_range) {
    // Either too large or too small for a float; only the first is an error.
    if (decimal_exponent(s.substr(number_start, end - number_start)) < 0) {
      magnitude = 0;
    } else {
      magnitude = std::numeric_limits<float>::infinity();
      status = NumberScan::kOutOfRange;
    }
  } else if (result.ec != std::errc() || result.ptr != last) {
    return NumberScan::kNone;
  }
  *out = negative ? -magnitude : magnitude;
  cursor->pos = end;
  return status;
}

}  // namespace common
