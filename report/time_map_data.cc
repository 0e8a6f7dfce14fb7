/*
 * Builds the time map's JSON by appending text to one string. `head` writes the source name, the
 * exact flag, the offset in seconds, each row's day number since the epoch, and the titles, then
 * leaves the "windows" array open. Each overload appends one array per window and closes the text.
 * The sampled overload spans 0:00 of the first row to 0:00 after the last row and has no passes.
 * The exact overload takes its span from the ExactWindow and lists its passes. Curves are read by
 * window index, so a supplied vector must match the windows one for one and in order.
 */
#include "time_map_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "moment.h"

namespace report {

namespace {

using transit_engine::EventKind;
using transit_engine::TransitEvent;

constexpr std::int64_t kDay = 86400;

void append_json_string(const std::string& text, std::string* out) {
  *out += '"';
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      *out += escaped;
    } else {
      *out += static_cast<char>(c);
    }
  }
  *out += '"';
}

// Rounds to the nearest whole hundredth: 2,50 gives 250 and 1,25 gives 125.
long long hundredths(double power) { return std::llround(power * 100); }

// Gives the UT seconds at 0:00 of the date; for 1.1.2000 that is 946684800.
std::int64_t day_start(const Date& d) {
  return day_start_seconds(static_cast<int>(d.year), static_cast<int>(d.month),
                           static_cast<int>(d.day));
}

// The head shared by both kinds of page, up to the opening of "windows".
std::string head(const Table& table, const std::string& source_name, bool exact,
                 double offset_hours) {
  std::string out = "{\"name\":";
  append_json_string(source_name, &out);
  // Hours are written as whole seconds, so an offset of 1.0 hour becomes 3600.
  out += std::string(",\"exact\":") + (exact ? "true" : "false") +
         ",\"offset\":" + std::to_string(std::llround(offset_hours * 3600)) + ",\"days\":[";
  for (size_t row = 0; row < table.rows(); ++row) {
    if (row > 0) out += ',';
    // Each day is written as its day number: 946684800 / 86400 = 10957.
    out += std::to_string(day_start(table.dates[row]) / kDay);
  }
  out += "],\"titles\":[";
  for (size_t column = 0; column < table.columns(); ++column) {
    if (column > 0) out += ',';
    append_json_string(table.titles[column], &out);
  }
  return out + "],\"windows\":[";
}

// A window's curve: ",firstRow,step,[...]".
void append_curve(size_t first, const SpanPowers& curve, std::string* out) {
  *out += ',' + std::to_string(first) + ',' + std::to_string(curve.step) + ",[";
  for (size_t i = 0; i < curve.curve.size(); ++i) {
    if (i > 0) *out += ',';
    *out += std::to_string(curve.curve[i]);
  }
  *out += ']';
}

// Anything other than a station counts as an exact pass, so this gives 0 or 1 for a pass and 2 or
// 3 for a station, with +1 when retrograde.
int pass_kind(const TransitEvent& e) {
  int base = e.kind == EventKind::kStation ? 2 : 0;
  return base + (e.retrograde ? 1 : 0);
}

}  // namespace

std::vector<RowSpan> window_spans(const std::vector<Window>& windows) {
  std::vector<RowSpan> spans;
  spans.reserve(windows.size());
  // Each span is the column, the first row and the number of sampled days.
  for (const Window& w : windows) spans.push_back({w.column, w.first_row, w.sampled_days()});
  return spans;
}

std::string time_map_data(const Table& table, const std::vector<Window>& windows,
                          const std::string& source_name,
                          const std::vector<SpanPowers>* curves) {
  std::vector<SpanPowers> gathered;
  // When `curves` is null it is pointed at the local vector, which lives until the function
  // returns.
  if (!curves) {
    gathered = gather_spans(table, window_spans(windows));
    curves = &gathered;
  }
  std::string out = head(table, source_name, false, 0);
  bool first = true;
  for (size_t i = 0; i < windows.size(); ++i) {
    const Window& w = windows[i];
    if (!first) out += ',';
    first = false;
    // Bit 1 is cut off at the start and bit 2 at the end. A window that reaches the last row
    // writes 2.
    int flags = (w.cut_at_start ? 1 : 0) | (w.cut_at_end ? 2 : 0);
    out += '[' + std::to_string(w.column) + ',' +
           std::to_string(day_start(table.dates[w.first_row])) + ',' +
           std::to_string(day_start(table.dates[w.last_row]) + kDay) + ',' +
           std::to_string(flags) + ',' + std::to_string(hundredths(w.peak_power)) + ',' +
           std::to_string(w.peak_row);
    append_curve(w.first_row, (*curves)[i], &out);
    // Sampled windows carry no passes, so their list is empty.
    out += ",[]]";
  }
  return out + "]}";
}

std::string time_map_data(const Table& table, const ExactView& exact,
                          const std::string& source_name,
                          const std::vector<SpanPowers>* curves) {
  std::vector<SpanPowers> gathered;
  if (!curves) {
    gathered = gather_spans(table, exact_spans(exact.windows));
    curves = &gathered;
  }
  std::string out = head(table, source_name, true, exact.offset_hours);
  bool first = true;
  for (size_t i = 0; i < exact.windows.size(); ++i) {
    const ExactWindow& w = exact.windows[i];
    if (!first) out += ',';
    first = false;
    // Bit 4 marks a window that lies between sampled days. Such a window has no sampled peak, so
    // it writes 0 for the peak and -1 for the peak row.
    int flags = (w.cut_at_start ? 1 : 0) | (w.cut_at_end ? 2 : 0) |
                (w.between_samples() ? 4 : 0);
    out += '[' + std::to_string(w.column) + ',' + std::to_string(w.start) + ',' +
           std::to_string(w.end) + ',' + std::to_string(flags) + ',' +
           std::to_string(w.between_samples() ? 0 : hundredths(w.peak_power)) + ',' +
           (w.between_samples() ? std::string("-1") : std::to_string(w.peak_row));
    append_curve(w.first_row, (*curves)[i], &out);
    out += ",[";
    // Passes are written flat, three numbers each: the moment, the kind and the orb.
    for (size_t i = 0; i < w.passes.size(); ++i) {
      const TransitEvent& e = w.passes[i];
      if (i > 0) out += ',';
      // Orbs are rounded to ten-thousandths, so 3.25 gives 32500 and 0.00004 rounds to 0.
      out += std::to_string(e.ut_seconds) + ',' + std::to_string(pass_kind(e)) + ',' +
             std::to_string(std::llround(e.orb * 10000));
    }
    out += "]]";
  }
  return out + "]}";
}

}  // namespace report
