/*
 * Widens a float power to double and passes it, or a combination's column title, to the common
 * cell writers, so the transit table's cells follow the shared layout.
 */
#include "output_table.h"

#include "column_title.h"
#include "decimal_comma.h"

namespace vantelorix {

void append_power_text(float power, std::string* out) {
  common::append_decimal_comma(static_cast<double>(power), out);
}

void append_power_cell(float power, std::string* out) {
  common::append_power_cell(static_cast<double>(power), out);
}

void append_column_title(const common::Combination& c, std::string* out) {
  common::append_title_cell(common::column_title(c), out);
}

}  // namespace vantelorix
