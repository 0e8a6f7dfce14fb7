// The output table's cells for the combinations: one column per combination
// and one row per sampled day, in the table layout of common/table_text.h.
#ifndef VANTELORIX_TRANSIT_OUTPUT_TABLE_H_
#define VANTELORIX_TRANSIT_OUTPUT_TABLE_H_

#include <string>
#include <string_view>

#include "bodies.h"
#include "table_text.h"

namespace vantelorix {

/// The power as two decimals with a decimal comma: 7.5 gives "7,50",
/// -0.5 gives "-0,50". A text that rounds to zero has no minus sign. The
/// float is widened to double first, so 0.005 (held just below) gives
/// "0,00". Appends to `out`.
void append_power_text(float power, std::string* out);

/// The cell of a power: the power text and ";".
void append_power_cell(float power, std::string* out);

/// The cell of a combination the day's listing does not name.
constexpr std::string_view kEmptyCell = common::kEmptyPowerCell;

/// The column title, "\"tSun Con nMoo\";".
void append_column_title(const common::Combination& c, std::string* out);

}  // namespace vantelorix

#endif  // VANTELORIX_TRANSIT_OUTPUT_TABLE_H_
