// Numbers as the table writes them: an optional minus, digits, and a decimal
// comma ("7,50", "-0,50", "1234567,50"). Both directions are done by hand so
// that the result never depends on the C or C++ locale of the machine.
#ifndef VANTELORIX_REPORT_DECIMAL_COMMA_H_
#define VANTELORIX_REPORT_DECIMAL_COMMA_H_

#include <optional>
#include <string>
#include <string_view>

namespace report {

// Accepts "-?[0-9]+(,[0-9]+)?"; returns nothing for anything else, including
// a decimal point, blanks, exponents or more than 18 significant digits.
std::optional<double> ParseDecimalComma(std::string_view text);

// Two decimals, decimal comma, rounded half away from zero; never "-0,00".
std::string FormatDecimalComma(double value);

}  // namespace report

#endif  // VANTELORIX_REPORT_DECIMAL_COMMA_H_
