#include "html_report.h"

#include "decimal_comma.h"
#include "moment.h"
#include "palette.h"
#include "summary_csv.h"
#include "svg_chart.h"
#include "xml_escape.h"

namespace report {

namespace {

const char kStyle[] = R"(<style>
:root { color-scheme: light; }
body { font: 14px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
  color: #1d2330; background: #f6f7f9; margin: 0; }
main { max-width: 1160px; margin: 0 auto; padding: 24px 20px 40px; }
h1 { font-size: 24px; margin: 0 0 4px; }
h2 { font-size: 18px; margin: 32px 0 10px; }
.facts { color: #4a5263; margin: 0; }
.empty { background: #fff8e1; border: 1px solid #f0d58a; padding: 12px 16px; border-radius: 6px; }
table.summary { border-collapse: collapse; background: #fff; width: 100%;
  box-shadow: 0 1px 2px rgba(0,0,0,.08); border-radius: 6px; overflow: hidden; }
.summary th, .summary td { padding: 5px 10px; text-align: left; border-bottom: 1px solid #e6e8ec;
  white-space: nowrap; }
.summary th { background: #eef0f4; font-weight: 600; font-size: 13px; }
.summary .num { text-align: right; font-variant-numeric: tabular-nums; }
.summary tr.cut td { color: #5d6577; }
.summary td.note { color: #8a5a00; font-size: 12px; }
.swatch { display: inline-block; width: 10px; height: 10px; border-radius: 2px; margin-right: 6px; }
.panel { background: #fff; border-radius: 6px; box-shadow: 0 1px 2px rgba(0,0,0,.08); padding: 8px; }
svg.chart { display: block; max-width: 100%; height: auto; font-size: 12px; }
svg .grid { stroke: #e3e6eb; stroke-width: 1; }
svg .zero { stroke: #7b8496; stroke-width: 1; }
svg .tick { stroke: #7b8496; }
svg .frame { fill: none; stroke: #b9bfca; }
svg .series { fill: none; stroke-linejoin: round; stroke-linecap: round; }
svg .y-label { text-anchor: end; fill: #4a5263; }
svg .x-label { text-anchor: middle; fill: #4a5263; }
svg .window { fill-opacity: .12; }
svg .peak { stroke-width: 2; }
svg .peak-label { text-anchor: middle; font-size: 10px; fill: #1d2330; }
svg .legend-item text { fill: #1d2330; }
.transits { display: grid; grid-template-columns: repeat(auto-fill, minmax(540px, 1fr)); gap: 14px; }
figure.transit { margin: 0; }
figure.transit figcaption { font-weight: 600; margin: 2px 4px 4px; }
.key { color: #4a5263; font-size: 13px; margin: 0 0 10px; }
footer { color: #7b8496; font-size: 12px; margin-top: 32px; }
</style>
)";

// Only the page with exact windows has these marks.
const char kExactStyle[] = R"(<style>
.summary.exact th, .summary.exact td { white-space: normal; vertical-align: top; padding: 5px 7px; }
.summary.exact td:first-child { white-space: nowrap; }
svg .exact { stroke-width: 1.5; }
svg .station { stroke: #1d2330; stroke-width: 1; }
svg .unsampled { fill-opacity: .3; stroke-dasharray: 3 2; stroke-width: 1; }
</style>
)";

std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string cut_off_note(const Window& w) {
  if (w.cut_at_start && w.cut_at_end) return "in force for the whole range";
  if (w.cut_at_start) return "began before the table";
  if (w.cut_at_end) return "goes on after the table";
  return "";
}

std::string facts(const Table& table, size_t windows) {
  std::string facts;
  if (table.rows() > 0) {
    facts += common::format_date(table.dates.front()) + " to " +
             common::format_date(table.dates.back()) + ", " +
             plural(table.rows(), "sampled day", "sampled days") + " (" +
             sampling_description(table) + "), ";
  }
  facts += plural(table.columns(), "transit", "transits") + ", " +
           plural(windows, "window", "windows");
  return "<p class=\"facts\">" + facts + ".</p>\n";
}

std::string summary_table(const Table& table, const std::vector<Window>& windows) {
  if (windows.empty()) {
    return "<p class=\"empty\">No transit has a power above zero on any "
           "sampled day of this table.</p>\n";
  }
  std::string html =
      "<table class=\"summary\">\n<thead><tr><th>Transit</th><th>First day</th>"
      "<th>Peak day</th><th class=\"num\">Peak power</th><th>Last day</th>"
      "<th class=\"num\">Sampled days</th><th>Cut off by the range</th></tr>"
      "</thead>\n<tbody>\n";
  for (const Window& w : windows) {
    bool cut = w.cut_at_start || w.cut_at_end;
    html += std::string("<tr class=\"window") + (cut ? " cut" : "") +
            "\"><td><span class=\"swatch\" style=\"background:" +
            column_colour(w.column) + "\"></span>" +
            escape_xml(table.titles[w.column]) + "</td><td>" +
            common::format_date(table.dates[w.first_row]) + "</td><td>" +
            common::format_date(table.dates[w.peak_row]) + "</td><td class=\"num\">" +
            common::format_decimal_comma(w.peak_power) + "</td><td>" +
            common::format_date(table.dates[w.last_row]) + "</td><td class=\"num\">" +
            std::to_string(w.sampled_days()) + "</td><td class=\"note\">" +
            cut_off_note(w) + "</td></tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

std::string moments(const ExactWindow& w, transit_engine::EventKind kind, double offset) {
  std::string text;
  for (const transit_engine::TransitEvent& e : w.passes) {
    if (e.kind != kind) continue;
    text += (text.empty() ? "" : "<br>") + local_moment_text(e.ut_seconds, offset);
    if (kind == transit_engine::EventKind::kStation) {
      text += e.retrograde ? " retrograde" : " direct";
    }
  }
  return text;
}

std::string exact_note(const ExactWindow& w) {
  std::string note = w.cut_at_start && w.cut_at_end ? "in orb for the whole range"
                     : w.cut_at_start               ? "in orb before the table"
                     : w.cut_at_end                 ? "still in orb after the table"
                                                    : "";
  if (w.between_samples()) note += (note.empty() ? "" : "; ") + std::string("between sampled days");
  return note;
}

std::string exact_table(const Table& table, const ExactView& exact) {
  if (exact.windows.empty()) {
    return "<p class=\"empty\">No transit is in orb at any moment of this table's "
           "range.</p>\n";
  }
  using transit_engine::EventKind;
  std::string html =
      "<table class=\"summary exact\">\n<thead><tr><th>Transit</th><th>Enters orb</th>"
      "<th>Exact</th><th>Stations</th><th>Leaves orb</th><th>Peak day</th>"
      "<th class=\"num\">Peak power</th><th class=\"num\">Sampled days</th><th>Note</th>"
      "</tr></thead>\n<tbody>\n";
  for (const ExactWindow& w : exact.windows) {
    bool cut = w.cut_at_start || w.cut_at_end;
    std::string classes = std::string("window") + (cut ? " cut" : "") +
                          (w.between_samples() ? " unsampled" : "");
    html += "<tr class=\"" + classes + "\"><td><span class=\"swatch\" style=\"background:" +
            column_colour(w.column) + "\"></span>" + escape_xml(table.titles[w.column]) +
            "</td><td>" + local_moment_text(w.start, exact.offset_hours) + "</td><td>" +
            moments(w, EventKind::kExact, exact.offset_hours) + "</td><td>" +
            moments(w, EventKind::kStation, exact.offset_hours) + "</td><td>" +
            local_moment_text(w.end, exact.offset_hours) + "</td>";
    if (w.between_samples()) {
      html += "<td></td><td class=\"num\"></td>";
    } else {
      html += "<td>" + common::format_date(table.dates[w.peak_row]) + "</td><td class=\"num\">" +
              common::format_decimal_comma(w.peak_power) + "</td>";
    }
    html += "<td class=\"num\">" + std::to_string(w.sampled_days) + "</td><td class=\"note\">" +
            exact_note(w) + "</td></tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

std::string charts(const Table& table, const std::vector<Window>& windows,
                   const ExactView* exact) {
  std::string html = "<h2>Power of all transits</h2>\n<div class=\"panel\">" +
                     overview_chart(table) + "</div>\n";
  html += exact ? "<h2>Each transit</h2>\n<p class=\"key\">Shaded: the time in orb, from "
                  "entering to leaving. Dashed: a window between two sampled days. Line "
                  "across the plot: an exact pass. Triangle: a station (pointing down: "
                  "turning retrograde). Filled dot: the peak among the sampled days. Hollow "
                  "dot: the peak of a window cut off by the table's range.</p>\n"
                  "<div class=\"transits\">\n"
                : "<h2>Each transit</h2>\n<p class=\"key\">Shaded: the windows in force. "
                  "Filled dot: a window's peak. Hollow dot: the peak of a window cut off "
                  "by the table's range, which may really peak outside it.</p>\n"
                  "<div class=\"transits\">\n";
  for (size_t column = 0; column < table.columns(); ++column) {
    html += "<figure class=\"transit panel\"><figcaption><span class=\"swatch\" "
            "style=\"background:" + column_colour(column) + "\"></span>" +
            escape_xml(table.titles[column]) + "</figcaption>" +
            (exact ? transit_chart(table, column, windows, *exact)
                   : transit_chart(table, column, windows)) +
            "</figure>\n";
  }
  return html + "</div>\n";
}

}  // namespace

std::string sampling_description(const Table& table) {
  if (table.rows() < 2) return "a single day";
  long step = common::day_number(table.dates[1]) - common::day_number(table.dates[0]);
  for (size_t row = 2; row < table.rows(); ++row) {
    if (common::day_number(table.dates[row]) - common::day_number(table.dates[row - 1]) != step) {
      return "at uneven steps";
    }
  }
  return step == 1 ? "every day" : "every " + std::to_string(step) + " days";
}

namespace {

std::string page(const Table& table, const std::vector<Window>& windows,
                 const std::string& source_name, const ExactView* exact) {
  const std::string name = escape_xml(source_name);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Transit report: " + name + "</title>\n" + kStyle + (exact ? kExactStyle : "") +
      "</head>\n<body>\n<main>\n<h1>Transit report: " + name + "</h1>\n";
  html += facts(table, exact ? exact->windows.size() : windows.size());
  if (table.rows() == 0 || table.columns() == 0) {
    html += std::string("<p class=\"empty\">This table is empty: it has ") +
            (table.rows() == 0 ? "a header but no sampled days"
                               : "sampled days but no transit columns") +
            ", so there are no windows to list and no curves to draw.</p>\n";
  } else if (exact) {
    html += "<h2>Windows in time order</h2>\n" + exact_table(table, *exact);
    html += charts(table, windows, exact);
  } else {
    html += "<h2>Windows by peak date</h2>\n" + summary_table(table, windows);
    html += charts(table, windows, nullptr);
  }
  html += "<footer>Made by vantelorix-report from " + name + ". ";
  html += exact ? "A window is the time a transit is in orb, from the moment it enters to "
                  "the moment it leaves, computed to the second on the table's clock."
                : "A window is a run of consecutive sampled days with power above zero.";
  html += "</footer>\n</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace

std::string html_report(const Table& table, const std::vector<Window>& windows,
                       const std::string& source_name) {
  return page(table, windows, source_name, nullptr);
}

std::string html_report(const Table& table, const std::vector<Window>& windows,
                       const std::string& source_name, const ExactView& exact) {
  return page(table, windows, source_name, &exact);
}

}  // namespace report
