#include "output_table.h"

#include "decimal_comma.h"

namespace vantelorix {

void append_power_text(float power, std::string* out) {
  common::append_decimal_comma(static_cast<double>(power), out);
}

void append_power_cell(float power, std::string* out) {
  common::append_power_cell(static_cast<double>(power), out);
}

void append_column_title(const Combination& c, std::string* out) {
  std::string title = "t";
  title.append(kBodies[c.tp].code).append(" ");
  title.append(kAspects[c.asp].code).append(" n");
  title.append(kBodies[c.np].code);
  common::append_title_cell(title, out);
}

}  // namespace vantelorix
