/*
 * Writes window summaries as text lines, each field followed by a semicolon. Each function starts
 * from a fixed header and appends one line per window. It looks up the title and dates in the
 * table by the window's column and row indices, so these must be valid for that table. The exact
 * summary splits each window's pass events into an exact list and a station list, and leaves the
 * peak fields empty for a window between sampled days.
 */
#include "summary_csv.h"

#include "decimal_comma.h"
#include "moment.h"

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
    // For example, a window in force on the rows of 3.1.2000 and 5.1.2000 with peak 8.1 ends its
    // line as 3.1.2000;5.1.2000;8,10;5.1.2000;2;;
    csv += std::to_string(w.sampled_days()) + ";";
    csv += std::string(cut_off_name(w)) + ";\n";
  }
  return csv;
}

const char* between_samples_note(const ExactWindow& window) {
  return window.between_samples() ? "between sampled days" : "";
}

std::string exact_summary_csv(const Table& table, const std::vector<ExactWindow>& windows,
                              double offset_hours) {
  std::string csv =
      "Transit;Enters;Exact;Stations;Leaves;Peak day;Peak power;Sampled days;Cut off;Note;\n";
  for (const ExactWindow& w : windows) {
    std::string exact, stations;
    for (const transit_engine::TransitEvent& e : w.passes) {
      std::string moment = local_moment_text(e.ut_seconds, offset_hours);
      if (e.kind == transit_engine::EventKind::kExact) {
        exact += (exact.empty() ? "" : ", ") + moment;
      } else {
        stations += (stations.empty() ? "" : ", ") + moment +
                    (e.retrograde ? " retrograde" : " direct");
      }
    }
    csv += "\"" + table.titles[w.column] + "\";";
    csv += local_moment_text(w.start, offset_hours) + ";";
    csv += exact + ";" + stations + ";";
    csv += local_moment_text(w.end, offset_hours) + ";";
    if (w.between_samples()) {
      // Both peak fields stay empty so that the later columns keep their places.
      csv += ";;";
    } else {
      csv += common::format_date(table.dates[w.peak_row]) + ";";
      csv += common::format_decimal_comma(w.peak_power) + ";";
    }
    csv += std::to_string(w.sampled_days) + ";";
    // This is the same naming as cut_off_name, written out here because that function takes a
    // Window.
    const char* cut = w.cut_at_start && w.cut_at_end ? "both"
                      : w.cut_at_start               ? "start"
                      : w.cut_at_end                 ? "end"
                                                     : "";
    csv += std::string(cut) + ";" + between_samples_note(w) + ";\n";
  }
  return csv;
}

}  // namespace report
