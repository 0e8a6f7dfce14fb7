/*
 * Reads decimal-comma numbers by gathering every digit into one integer and then scaling by the
 * fraction's length. Writes them by rounding to whole hundredths and splitting those into a whole
 * part and two padded decimals.
 */
#include "decimal_comma.h"

#include <cmath>
#include <cstdint>

namespace report {

std::optional<double> ParseDecimalComma(std::string_view text) {
  // Only one leading minus is taken; "-" alone leaves an empty whole part and is rejected.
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
  // At most 18 digits stay below the int64 limit of about 9.22e18, so this cannot overflow.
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

std::string FormatDecimalComma(double value) {
  // A tiny negative such as -0.004 rounds to 0 hundredths, so it counts as not negative and gives
  // "0,00".
  long long hundredths = std::llround(value * 100.0);
  bool negative = hundredths < 0;
  // The magnitude is taken in unsigned arithmetic; for example, -50 hundredths gives magnitude 50
  // and the text "-0,50".
  unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(hundredths)
               : static_cast<unsigned long long>(hundredths);
  std::string cents = std::to_string(magnitude % 100);
  // Pads one-digit cents: 7.05 gives 705 hundredths, cents "5", and so "7,05".
  if (cents.size() < 2) cents.insert(0, "0");
  return (negative ? "-" : "") + std::to_string(magnitude / 100) + "," + cents;
}

}  // namespace report
