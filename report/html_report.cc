/*
 * Builds the report page as one string. It writes a fixed stylesheet, the heading and a facts
 * line. For an empty table it then writes only a note; otherwise it writes the controls, a hidden
 * no-match note, the map container and a hint. The footer follows, and only a non-empty table gets
 * the JSON data and two script bodies inline. Both html_report overloads go through page; they
 * differ only in whose windows build the data and in the wording chosen by `exact`.
 */
#include "html_report.h"

#include <cstring>

#include "page_scripts.h"
#include "time_map_data.h"
#include "xml_escape.h"

namespace report {

namespace {

// On screen #vx-print is hidden. In print everything else in main is hidden and each .print-page
// breaks onto its own A4 landscape page of fixed height. The controls bar sticks to the top while
// scrolling.
const char kStyle[] = R"(<style>
:root { color-scheme: light; }
body { font: 14px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "DejaVu Sans", sans-serif;
  color: #1d2330; background: #f6f7f9; margin: 0; }
main { max-width: 1400px; margin: 0 auto; padding: 18px 20px 40px; }
h1 { font-size: 22px; margin: 0 0 2px; }
.facts { color: #4a5263; margin: 0 0 10px; }
.empty { background: #fff8e1; border: 1px solid #f0d58a; padding: 12px 16px; border-radius: 6px; }
.controls { display: flex; flex-wrap: wrap; gap: 6px 14px; align-items: center; background: #fff;
  padding: 8px 10px; border-radius: 6px; box-shadow: 0 1px 2px rgba(0,0,0,.08);
  position: sticky; top: 0; z-index: 5; }
.controls label { font-size: 13px; color: #4a5263; }
.controls select, .controls input { font: inherit; font-size: 13px; padding: 2px 4px; }
.controls input[type=search] { width: 14em; }
.controls input[type=number] { width: 5em; }
.controls button { font: inherit; font-size: 13px; padding: 2px 8px; cursor: pointer; }
.controls .shown { font-weight: 600; margin-left: auto; }
.legend { display: flex; flex-wrap: wrap; gap: 4px 16px; font-size: 12px; color: #4a5263; margin: 8px 2px; }
.legend .sw { display: inline-block; width: 16px; height: 10px; border-radius: 2px; margin-right: 4px;
  vertical-align: -1px; }
.legend .sw.dashed { border: 1px dashed #555; background: #ddd; }
.legend .tick { display: inline-block; width: 2px; height: 12px; background: #111; margin: 0 5px;
  vertical-align: -2px; }
.legend .retro { display: inline-block; width: 16px; border-bottom: 2px dashed #1d2330; margin-right: 4px;
  vertical-align: 2px; }
.legend .dot { display: inline-block; width: 7px; height: 7px; border-radius: 50%; background: #111;
  margin-right: 4px; }
.legend .today { display: inline-block; width: 2px; height: 12px; background: #0a7f3f; margin: 0 5px;
  vertical-align: -2px; }
.panel { background: #fff; border-radius: 6px; box-shadow: 0 1px 2px rgba(0,0,0,.08); padding: 4px; }
#vx-map { width: 100%; }
.hint { color: #6b7280; font-size: 12px; margin: 6px 2px; }
.vx-tooltip table { border-collapse: collapse; font-size: 12px; }
.vx-tooltip th { text-align: left; padding: 1px 8px 1px 0; font-weight: 600; color: #4a5263; }
.vx-tooltip td { padding: 1px 8px 1px 0; }
.vx-tooltip td.m { font-variant-numeric: tabular-nums; white-space: nowrap; }
.vx-tooltip .tt-title { font-weight: 700; margin-bottom: 3px; }
.vx-tooltip .tt-note { color: #8a5a00; }
#vx-print { display: none; }
footer { color: #7b8496; font-size: 12px; margin-top: 24px; }
@page { size: A4 landscape; margin: 8mm; }
@media print {
  body { background: #fff; }
  main > *:not(#vx-print) { display: none !important; }
  main { padding: 0; max-width: none; }
  #vx-print { display: block; }
  .print-page { break-after: page; page-break-after: always; height: 190mm; overflow: hidden; }
  .print-page:last-child { break-after: auto; page-break-after: auto; }
  .print-page h2 { font-size: 14px; margin: 0 0 2px; }
}
</style>
)";

// The Clock, Body, Aspect and Natal point lists start with only "all" and the Sort list starts
// empty. Their other options are not written here.
const char kControls[] = R"html(<div class="controls" id="vx-controls">
<label>Sort <select id="vx-sort"></select></label>
<label id="vx-clock-label">Clock <select id="vx-clock"><option value="">all</option></select></label>
<label>Body <select id="vx-body"><option value="">all</option></select></label>
<label>Aspect <select id="vx-aspect"><option value="">all</option></select></label>
<label>Natal point <select id="vx-point"><option value="">all</option></select></label>
<label>Peak power at least <input type="number" id="vx-min" min="0" step="any"></label>
<label>Search <input type="search" id="vx-q" placeholder="e.g. Sat Squ"></label>
<span><button id="vx-zoom-in" title="zoom in (+)">+</button><button id="vx-zoom-out" title="zoom out (-)">&minus;</button><button id="vx-left" title="earlier (left arrow)">&larr;</button><button id="vx-right" title="later (right arrow)">&rarr;</button> <button id="vx-day">day</button><button id="vx-month">month</button><button id="vx-year">year</button><button id="vx-all" title="the whole range (0)">all</button> <button id="vx-print-button" title="one A4 landscape page a year">print</button></span>
<span class="shown" id="vx-shown"></span>
</div>
<div class="legend" id="vx-legend"></div>
)html";

// n = 1 takes the singular, any other count including 0 the plural: "1 transit", "0 windows".
std::string plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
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

}  // namespace

// The step between the first two rows is the reference, and any later gap that differs makes the
// sampling uneven. Rows 1.1., 2.1., 5.1. give steps 1 then 3, so "at uneven steps". A table with
// zero or one row is "a single day".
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

// The name is escaped once and reused in the title, the heading and the footer.
std::string page(const Table& table, size_t window_count, const std::string& source_name,
                 const std::string& data, bool exact) {
  const std::string name = escape_xml(source_name);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>Transit report: " + name + "</title>\n" + kStyle +
      "</head>\n<body>\n<main>\n<h1>Transit report: " + name + "</h1>\n";
  html += facts(table, window_count);
  // Rows are tested first, so a table with neither rows nor columns is described as having no
  // sampled days.
  const bool empty = table.rows() == 0 || table.columns() == 0;
  if (empty) {
    html += std::string("<p class=\"empty\">This table is empty: it has ") +
            (table.rows() == 0 ? "a header but no sampled days"
                               : "sampled days but no transit columns") +
            ", so there are no windows to list and no curves to draw.</p>\n";
  } else {
    html += kControls;
    // The note stays hidden until shown. Its text depends on whether any window exists at all and,
    // if none, on whether the windows are exact or sampled.
    html += std::string("<p class=\"empty\" id=\"vx-none\" hidden>") +
            (window_count == 0 ? (exact ? "No transit is in orb at any moment of this table's range."
                                        : "No transit has a power above zero on any sampled day "
                                          "of this table.")
                               : "No transit matches these filters.") +
            "</p>\n<div class=\"panel\"><div id=\"vx-map\"></div></div>\n"
            "<p class=\"hint\">Wheel or drag on the map, the buttons or the keys + - arrows 0 "
            "zoom and move in time; hover a bar for its moments; click a bar or a title for "
            "its power curve below the map (click again to remove it). The address keeps "
            "the view.</p>\n<div id=\"vx-print\"></div>\n";
  }
  html += "<footer>Made by vantelorix-report from " + name + ". ";
  html += exact ? "A window is the time a transit is in orb, from the moment it enters to "
                  "the moment it leaves, computed to the second on the table's clock."
                : "A window is a run of consecutive sampled days with power above zero.";
  html += " Drawn with Apache ECharts (Apache License 2.0).</footer>\n</main>\n";
  // An empty table gets no data and no scripts, so its page carries no script element.
  if (!empty) {
    // A century's data is megabytes: reserved once, not copied as it grows.
    html.reserve(html.size() + data.size() + std::strlen(charting_library_script()) +
                 std::strlen(time_map_script()) + 256);
    // The data goes in a JSON script element, which the browser holds as text and does not run.
    html += "<script type=\"application/json\" id=\"vx-data\">";
    html += data;
    html += "</script>\n<script>";
    html += charting_library_script();
    html += "</script>\n<script>";
    html += time_map_script();
    html += "</script>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace

std::string html_report(const Table& table, const std::vector<Window>& windows,
                       const std::string& source_name,
                       const std::vector<SpanPowers>* curves) {
  // Sampled windows, so `exact` is false and the notes speak of power above zero on sampled days.
  return page(table, windows.size(), source_name,
              time_map_data(table, windows, source_name, curves), false);
}

// The exact windows take the sampled ones' place on the map.
std::string html_report(const Table& table, const std::vector<Window>& /*sampled*/,
                       const std::string& source_name, const ExactView& exact,
                       const std::vector<SpanPowers>* curves) {
  // The sampled windows are not used: the count and the data come from the exact view.
  return page(table, exact.windows.size(), source_name,
              time_map_data(table, exact, source_name, curves), true);
}

}  // namespace report
