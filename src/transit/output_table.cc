#include "output_table.h"

#include "decimal_comma.h"

namespace vantelorix {

void append_power_text(float power, std::string* out) {
  common::append_decimal_comma(static_cast<double>(power), out);
}

void append_power_cell(float power, std::string* out) {
  append_power_text(power, out);
  out->push_back(';');
}

void append_column_title(const Combination& c, std::string* out) {
  out->append("\"t").append(kBodies[c.tp].code).append(" ");
  out->append(kAspects[c.asp].code).append(" n");
  out->append(kBodies[c.np].code).append("\";");
}

}  // namespace vantelorix
