// The long table of a study: a line per chart, day and transit with power
// above zero, "chart;date;transit;power", for R or pandas. The date is ISO
// (yyyy-mm-dd), the transit the column title without its quotes
// ("tSun Con nMoo"), the power as in the table but with a decimal point
// ("12.50"), so that it reads the same in every locale.
#ifndef VANTELORIX_BATCH_LONG_TABLE_H_
#define VANTELORIX_BATCH_LONG_TABLE_H_

#include <string>
#include <string_view>

namespace vantelorix {

inline constexpr std::string_view kLongTableHeader = "chart;date;transit;power";

/// Appends the lines of chart `id`'s table (its file's text) to `out`,
/// each ending in LF. False, with the reason in `error`, for text that is
/// not a table.
bool append_long_lines(std::string_view table, const std::string& id, std::string* out,
                       std::string* error);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_LONG_TABLE_H_
