// The table's number text: an optional minus, digits, and a decimal comma
// ("7,50", "-0,50", "1234567,50"). The table and every report output write
// numbers the same way: two decimals rounded as printf's "%.2f" rounds (an
// exact tie of the binary value goes to the even digit, so 0.125 gives
// "0,12"), and no minus on a text that is zero. Both directions are done
// without the C or C++ locale, which could change the decimal point.
#ifndef VANTELORIX_COMMON_DECIMAL_COMMA_H_
#define VANTELORIX_COMMON_DECIMAL_COMMA_H_

#include <optional>
#include <string>
#include <string_view>

namespace common {

/// Appends `value` with two decimals and a decimal comma to `out`.
void append_decimal_comma(double value, std::string* out);

/// The same text as a string of its own.
std::string format_decimal_comma(double value);

/// Accepts "-?[0-9]+(,[0-9]+)?"; nothing for anything else, including a
/// decimal point, blanks, exponents or more than 18 significant digits.
std::optional<double> parse_decimal_comma(std::string_view text);

}  // namespace common

#endif  // VANTELORIX_COMMON_DECIMAL_COMMA_H_
