#include "summary_csv.h"

#include "decimal_comma.h"

namespace report {

const char* cut_off_name(const Window& window) {
  if (window.cut_at_start && window.cut_at_end) return "both";
  if (window.cut_at_start) return "start";
  if (window.cut_at_end) return "end";
  return "";
}

std::string summary_csv(const Table& table, const std::vector<Window>& windows) {
  std::string csv =
      "Transit;First day;Peak day;Peak power;Last day;Sampled days;Cut off;\n";
  for (const Window& w : windows) {
    csv += "\"" + table.titles[w.column] + "\";";
    csv += common::format_date(table.dates[w.first_row]) + ";";
    csv += common::format_date(table.dates[w.peak_row]) + ";";
    csv += common::format_decimal_comma(w.peak_power) + ";";
    csv += common::format_date(table.dates[w.last_row]) + ";";
    csv += std::to_string(w.sampled_days()) + ";";
    csv += std::string(cut_off_name(w)) + ";\n";
  }
  return csv;
}

}  // namespace report
