// Small scanners for the two kinds of text the tool reads, its configuration
// and the listings of the outside program. They read words and numbers the
// way the formatted input of C reads them ("%s", "%d", "%f"), but never
// depend on the locale and never stop at a fixed field size.
#ifndef VANTELORIX_COMMON_TEXT_SCAN_H_
#define VANTELORIX_COMMON_TEXT_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace common {

/// Blank, tab, line feed, vertical tab, form feed and carriage return.
inline bool is_scan_space(char c) {
  // Every listing character passes here, so this is one test, not six.
  constexpr uint64_t kSpaces = (uint64_t{1} << ' ') | (uint64_t{1} << '\t') |
                               (uint64_t{1} << '\n') | (uint64_t{1} << '\v') |
                               (uint64_t{1} << '\f') | (uint64_t{1} << '\r');
  unsigned char u = static_cast<unsigned char>(c);
  return u <= ' ' && ((uint64_t{1} << u) & kSpaces) != 0;
}

/// A read position in a line of text.
struct TextCursor {
  std::string_view text;
  size_t pos = 0;

  bool at_end() const { return pos >= text.size(); }
  void skip_space();
  /// Skips white space, then takes the non-blank run that follows ("%s").
  /// False when the text ends before a word.
  bool word(std::string_view* out);
  /// Skips white space, then takes the text between a double quote and the
  /// next one, blanks included, and passes both quotes. False, with the
  /// position as it was, when no quoted text with its closing quote follows.
  bool quoted(std::string_view* out);
  /// Skips white space, then an optionally signed integer ("%d"): its sign
  /// and digits only. Out-of-range values saturate to the 64-bit range and
  /// then keep their low 32 bits, as the C library of our platform does.
  bool integer(int32_t* out);
};

enum class NumberScan { kNone, kOk, kOutOfRange };

/// Skips white space, then a decimal number ("%f"): optional sign, digits,
/// optional "." and fraction, optional exponent. Only "." is a decimal
/// point. kOutOfRange means the value lies beyond the 32-bit float range;
/// `*out` is then the infinity of its sign. A value too small to hold reads
/// as zero.
NumberScan scan_float(TextCursor* cursor, float* out);

}  // namespace common

#endif  // VANTELORIX_COMMON_TEXT_SCAN_H_
