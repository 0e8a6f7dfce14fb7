#include "long_table.h"

#include <cstdio>

#include "table_text.h"

namespace vantelorix {

bool append_long_lines(std::string_view table, const std::string& id, std::string* out,
                       std::string* error) {
  common::ParseError parse_error;
  std::optional<common::Table> parsed = common::parse_table(table, &parse_error);
  if (!parsed) {
    *error = "line " + std::to_string(parse_error.line) + ": " + parse_error.message;
    return false;
  }
  for (size_t row = 0; row < parsed->rows(); ++row) {
    const common::Date& date = parsed->dates[row];
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04u-%02u-%02u", date.year, date.month, date.day);
    for (size_t column = 0; column < parsed->columns(); ++column) {
      double power = parsed->power(row, column);
      if (!(power > 0)) continue;
      // The table's two decimals, with a point.
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", power);
      if (std::string_view(text) == "0.00") continue;
      out->append(id).append(";").append(iso).append(";").append(parsed->titles[column]);
      out->append(";").append(text).append("\n");
    }
  }
  return true;
}

}  // namespace vantelorix
