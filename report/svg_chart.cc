/*
 * Builds SVG charts of a table's powers against date as strings. make_frame fixes one plot area
 * and value axis, and every piece drawn in it maps days and powers through that Frame, so all
 * pieces of one chart line up. These pieces are the grid and ticks, a thinned polyline per column,
 * window shading, pass marks and peak markers. overview_chart draws every column with a legend
 * beneath. transit_chart draws one column with its windows, taking exact windows when given and
 * sampled ones otherwise. Coordinates are written through num.
 */
#include "svg_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "axis_ticks.h"
#include "decimal_comma.h"
#include "moment.h"
#include "palette.h"
#include "series_thinning.h"
#include "xml_escape.h"

namespace report {

namespace {

// SVG wants a decimal point whatever the locale: to_chars never localises.
std::string num(double value) {
  // Formats with one fixed decimal, then cuts a trailing ".0": 12.0 gives "12", and -0.04 gives
  // "-0.0", then "-0", then "0".
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              std::chars_format::fixed, 1);
  std::string text(buffer, result.ptr);
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
    text.resize(text.size() - 2);
  }
  return text == "-0" ? "0" : text;
}

// The plot area of a chart and how days and powers map into it.
struct Frame {
  double left, top, width, height;
  long first_day, last_day;
  ValueAxis axis;

  double x_of(long day) const {
    // A table of one day has no span to divide by, so every point sits in the middle of the plot.
    if (last_day == first_day) return left + width / 2;
    return left + width * static_cast<double>(day - first_day) /
                      static_cast<double>(last_day - first_day);
  }
  // A moment within the plot, as days (and their fraction) on the table's
  // clock since 1.1.1970.
  double x_at(double day) const {
    if (last_day == first_day) return left + width / 2;
    double x = left + width * (day - static_cast<double>(first_day)) /
                          static_cast<double>(last_day - first_day);
    // Unlike x_of, the result is clamped, so a moment outside the table's range is drawn at the
    // plot edge.
    return std::clamp(x, left, left + width);
  }
  // SVG y grows downward, so axis.max maps to top and axis.min to top + height.
  double y_of(double value) const {
    return top + height * (axis.max - value) / (axis.max - axis.min);
  }
};

Frame make_frame(const Table& table, const std::vector<size_t>& columns,
                double left, double top, double width, double height,
                int value_ticks) {
  // Starting at 0 keeps zero inside the range handed to nice_value_axis, even when every power is
  // positive.
  double low = 0, high = 0;
  for (size_t column : columns) {
    for (size_t row = 0; row < table.rows(); ++row) {
      low = std::min(low, table.power(row, column));
      high = std::max(high, table.power(row, column));
    }
  }
  // front() and back() need a table with at least one row; the x positions run from the first date
  // to the last.
  return Frame{left, top, width, height, common::day_number(table.dates.front()),
               common::day_number(table.dates.back()),
               nice_value_axis(low, high, value_ticks)};
}

std::string axes(const Frame& f, int max_date_ticks) {
  std::string svg = "<g class=\"axes\">";
  // This is the rounded count of grid steps: min 0, max 10 and step 2.5 give 4 steps and 5 grid
  // lines with labels.
  const int steps = static_cast<int>(std::lround((f.axis.max - f.axis.min) / f.axis.step));
  for (int i = 0; i <= steps; ++i) {
    double value = f.axis.min + i * f.axis.step;
    double y = f.y_of(value);
    svg += "<line class=\"grid\" x1=\"" + num(f.left) + "\" x2=\"" +
           num(f.left + f.width) + "\" y1=\"" + num(y) + "\" y2=\"" + num(y) +
           "\"/>";
    svg += "<text class=\"y-label\" x=\"" + num(f.left - 6) + "\" y=\"" +
           num(y + 4) + "\">" + value_label(value, f.axis.decimals) + "</text>";
  }
  if (f.axis.min < 0) {
    double y = f.y_of(0);
    svg += "<line class=\"zero\" x1=\"" + num(f.left) + "\" x2=\"" +
           num(f.left + f.width) + "\" y1=\"" + num(y) + "\" y2=\"" + num(y) +
           "\"/>";
  }
  double bottom = f.top + f.height;
  // Date ticks sit below the plot: a 5-pixel mark, and a label 18 pixels under the bottom edge.
  for (const DateTick& tick : date_ticks(f.first_day, f.last_day, max_date_ticks)) {
    double x = f.x_of(tick.day_number);
    svg += "<line class=\"tick\" x1=\"" + num(x) + "\" x2=\"" + num(x) +
           "\" y1=\"" + num(bottom) + "\" y2=\"" + num(bottom + 5) + "\"/>";
    svg += "<text class=\"x-label\" x=\"" + num(x) + "\" y=\"" +
           num(bottom + 18) + "\">" + tick.label + "</text>";
  }
  // The frame rectangle comes last in the group, so its border is drawn over the ends of the grid
  // lines.
  svg += "<rect class=\"frame\" x=\"" + num(f.left) + "\" y=\"" + num(f.top) +
         "\" width=\"" + num(f.width) + "\" height=\"" + num(f.height) +
         "\"/></g>";
  return svg;
}

// Maps every row to a pixel point and passes the points to thin_to_pixels, which expects x
// ordered, so the table's dates must ascend. Only the thinned points are written, as "x,y" pairs
// separated by spaces.
std::string Line(const Table& table, size_t column, const Frame& f,
                 double stroke_width) {
  std::vector<Point> points;
  points.reserve(table.rows());
  for (size_t row = 0; row < table.rows(); ++row) {
    points.push_back({f.x_of(common::day_number(table.dates[row])),
                      f.y_of(table.power(row, column))});
  }
  std::string svg = "<polyline class=\"series\" data-column=\"" +
                    std::to_string(column) + "\" stroke=\"" +
                    column_colour(column) + "\" stroke-width=\"" +
                    num(stroke_width) + "\" points=\"";
  for (const Point& p : thin_to_pixels(points)) {
    svg += num(p.x) + "," + num(p.y) + " ";
  }
  // Drops the space after the last pair. With no points the last character is the opening quote,
  // and it stays.
  if (svg.back() == ' ') svg.pop_back();
  svg += "\"><title>" + escape_xml(table.titles[column]) + "</title></polyline>";
  return svg;
}

std::string svg_open(const char* kind, double width, double height,
                    const std::string& label) {
  // kind becomes a second class beside "chart"; the label is escaped because it goes into an
  // attribute.
  return "<svg class=\"chart " + std::string(kind) +
         "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(width) +
         " " + num(height) + "\" width=\"" + num(width) + "\" height=\"" +
         num(height) + "\" role=\"img\" aria-label=\"" + escape_xml(label) +
         "\">";
}

std::string peak_marker(const Table& table, const Window& w, const Frame& f,
                       bool with_label) {
  double x = f.x_of(common::day_number(table.dates[w.peak_row]));
  double y = f.y_of(w.peak_power);
  // A window cut off by the table's range gets a hollow, white-filled circle and the "cut" class,
  // and its tooltip says so.
  bool cut = w.cut_at_start || w.cut_at_end;
  std::string peak_day = common::format_date(table.dates[w.peak_row]);
  std::string tip = "Peak " + peak_day + ": " + common::format_decimal_comma(w.peak_power) +
                    " (in force " + common::format_date(table.dates[w.first_row]) +
                    " to " + common::format_date(table.dates[w.last_row]) +
                    (cut ? ", cut off by the table's range" : "") + ")";
  std::string svg = "<circle class=\"peak" + std::string(cut ? " cut" : "") +
                    "\" cx=\"" + num(x) + "\" cy=\"" + num(y) +
                    "\" r=\"4\" stroke=\"" + column_colour(w.column) +
                    "\" fill=\"" + (cut ? "#fff" : column_colour(w.column)) +
                    "\"><title>" + tip + "</title></circle>";
  if (with_label) {
    // Kept inside the plot so that a peak on the first or last day still
    // shows its whole label.
    double label_x = std::clamp(x, f.left + 30, f.left + f.width - 30);
    // The label normally sits 8 pixels above the marker, but never higher than 10 pixels below the
    // plot top, so the text stays inside the plot.
    svg += "<text class=\"peak-label\" x=\"" + num(label_x) + "\" y=\"" +
           num(std::max(y - 8, f.top + 10)) + "\">" + peak_day + "</text>";
  }
  return svg;
}

}  // namespace

std::string overview_chart(const Table& table) {
  const double kWidth = 1120, kLeft = 70, kRight = 20, kTop = 16;
  const double kPlotHeight = 360, kLegendRow = 20, kLegendItem = 210;
  const double plot_width = kWidth - kLeft - kRight;
  // This is the number of legend items per row: the 1030-pixel plot width over 210 gives 4, and
  // with 9 columns that makes 3 legend rows.
  const size_t per_row =
      std::max<size_t>(1, static_cast<size_t>(plot_width / kLegendItem));
  const size_t legend_rows = (table.columns() + per_row - 1) / per_row;
  const double legend_top = kTop + kPlotHeight + 40;
  // The legend starts 40 pixels under the plot, below the date labels. With 9 columns the height
  // is 416 + 3 * 20 + 8 = 484.
  const double height = legend_top + legend_rows * kLegendRow + 8;

  std::vector<size_t> all(table.columns());
  for (size_t c = 0; c < all.size(); ++c) all[c] = c;
  // One frame covers every column, so all the lines share one value axis.
  Frame f = make_frame(table, all, kLeft, kTop, plot_width, kPlotHeight, 8);

  std::string svg = svg_open("overview", kWidth, height,
                            "Power of every transit against date");
  svg += axes(f, 12);
  svg += "<g class=\"lines\">";
  for (size_t column = 0; column < table.columns(); ++column) {
    svg += Line(table, column, f, 1.5);
  }
  svg += "</g><g class=\"legend\">";
  for (size_t column = 0; column < table.columns(); ++column) {
    // Items fill rows left to right: with 4 per row, column 5 sits second in the second row.
    double x = kLeft + (column % per_row) * kLegendItem;
    double y = legend_top + (column / per_row) * kLegendRow;
    svg += "<g class=\"legend-item\"><line x1=\"" + num(x) + "\" x2=\"" +
           num(x + 22) + "\" y1=\"" + num(y) + "\" y2=\"" + num(y) +
           "\" stroke=\"" + column_colour(column) +
           "\" stroke-width=\"3\"/><text x=\"" + num(x + 28) + "\" y=\"" +
           num(y + 4) + "\">" + escape_xml(table.titles[column]) + "</text></g>";
  }
  svg += "</g></svg>";
  return svg;
}

namespace {

double moment_day(std::int64_t ut_seconds, double offset_hours) {
  // Local seconds over 86400 give days with their fraction, the unit that x_at takes.
  return static_cast<double>(local_seconds(ut_seconds, offset_hours)) / 86400.0;
}

std::string exact_shading(const Table& table, size_t column, const Frame& f,
                          const ExactView& exact) {
  std::string svg;
  for (const ExactWindow& w : exact.windows) {
    if (w.column != column) continue;
    double x1 = f.x_at(moment_day(w.start, exact.offset_hours));
    double x2 = f.x_at(moment_day(w.end, exact.offset_hours));
    // Even a window of minutes stays visible.
    if (x2 - x1 < 2) x1 = (x1 + x2) / 2 - 1, x2 = x1 + 2;
    std::string tip = table.titles[column] + " in orb " +
                      local_moment_text(w.start, exact.offset_hours) + " to " +
                      local_moment_text(w.end, exact.offset_hours) +
                      (w.between_samples() ? ", between sampled days" : "");
    // A window between sampled days also gets the "unsampled" class and an outline in the column
    // colour.
    svg += "<rect class=\"window" + std::string(w.between_samples() ? " unsampled" : "") +
           "\" x=\"" + num(x1) + "\" y=\"" + num(f.top) + "\" width=\"" + num(x2 - x1) +
           "\" height=\"" + num(f.height) + "\" fill=\"" + column_colour(column) + "\"" +
           (w.between_samples() ? " stroke=\"" + column_colour(column) + "\"" : "") +
           "><title>" + escape_xml(tip) + "</title></rect>";
  }
  return svg;
}

std::string exact_marks(size_t column, const Frame& f, const ExactView& exact) {
  std::string svg = "<g class=\"passes\">";
  for (const ExactWindow& w : exact.windows) {
    if (w.column != column) continue;
    for (const transit_engine::TransitEvent& e : w.passes) {
      double x = f.x_at(moment_day(e.ut_seconds, exact.offset_hours));
      std::string tip = std::string(transit_engine::event_word(e.kind)) + " " +
                        local_moment_text(e.ut_seconds, exact.offset_hours) +
                        (e.kind == transit_engine::EventKind::kStation
                             ? (e.retrograde ? ", turning retrograde" : ", turning direct")
                             : "");
      // An exact pass is a vertical line through the whole plot. A station is a triangle 10 pixels
      // wide and 8 pixels tall on the top edge.
      if (e.kind == transit_engine::EventKind::kExact) {
        svg += "<line class=\"exact\" x1=\"" + num(x) + "\" x2=\"" + num(x) + "\" y1=\"" +
               num(f.top) + "\" y2=\"" + num(f.top + f.height) + "\" stroke=\"" +
               column_colour(column) + "\"><title>" + tip + "</title></line>";
      } else {
        // A retrograde station points its tip down to top + 8; a direct station points it up to
        // the top edge.
        double tip_y = e.retrograde ? f.top + 8 : f.top;
        double base_y = e.retrograde ? f.top : f.top + 8;
        svg += "<path class=\"station\" d=\"M" + num(x - 5) + " " + num(base_y) + "L" +
               num(x + 5) + " " + num(base_y) + "L" + num(x) + " " + num(tip_y) +
               "Z\" fill=\"" + column_colour(column) + "\"><title>" + tip +
               "</title></path>";
      }
    }
  }
  return svg + "</g>";
}

std::string column_chart(const Table& table, size_t column, const std::vector<Window>& windows,
                         const ExactView* exact) {
  const double kWidth = 540, kHeight = 190, kLeft = 56, kRight = 14, kTop = 12;
  const double kPlotHeight = 140;
  // The frame covers this column only, so its value axis fits this column's powers.
  Frame f = make_frame(table, {column}, kLeft, kTop, kWidth - kLeft - kRight,
                      kPlotHeight, 4);
  std::vector<const Window*> own;
  for (const Window& w : windows) {
    if (w.column == column) own.push_back(&w);
  }
  std::string svg = svg_open("transit", kWidth, kHeight,
                            "Power of " + table.titles[column] + " against date");
  svg += "<g class=\"windows\">";
  // Exact windows replace the sampled ones for shading here, but the sampled windows still place
  // the peak markers below.
  if (exact) {
    svg += exact_shading(table, column, f, *exact);
  } else {
    for (const Window* w : own) {
      double x1 = f.x_of(common::day_number(table.dates[w->first_row]));
      double x2 = f.x_of(common::day_number(table.dates[w->last_row]));
      // The rectangle is widened by 1 pixel on each side, so a one-day window, where x1 equals x2,
      // is still 2 pixels wide.
      svg += "<rect class=\"window\" x=\"" + num(x1 - 1) + "\" y=\"" +
             num(f.top) + "\" width=\"" + num(x2 - x1 + 2) + "\" height=\"" +
             num(f.height) + "\" fill=\"" + column_colour(column) + "\"/>";
    }
  }
  // Pieces are drawn in this order so that the line, the pass marks and the peaks lie over the
  // shading and the grid.
  svg += "</g>";
  svg += axes(f, 5);
  svg += Line(table, column, f, 1.75);
  if (exact) svg += exact_marks(column, f, *exact);
  // A date label is written only where it does not run into the previous
  // one; the marker's tooltip and the summary table still give every date.
  const double kLabelWidth = 62;
  double free_from = -1e9;
  svg += "<g class=\"peaks\">";
  for (const Window* w : own) {
    double x = f.x_of(common::day_number(table.dates[w->peak_row]));
    // Labels are chosen greedily, in the order of the windows: peaks at x 100, 140 and 170 label
    // 100 (free again from 162), skip 140 and label 170.
    bool with_label = x >= free_from;
    if (with_label) free_from = x + kLabelWidth;
    svg += peak_marker(table, *w, f, with_label);
  }
  svg += "</g></svg>";
  return svg;
}

}  // namespace

// Shades the sampled windows. The overload below shades the exact windows and adds their pass
// marks instead.
std::string transit_chart(const Table& table, size_t column,
                         const std::vector<Window>& windows) {
  return column_chart(table, column, windows, nullptr);
}

std::string transit_chart(const Table& table, size_t column,
                         const std::vector<Window>& windows, const ExactView& exact) {
  return column_chart(table, column, windows, &exact);
}

}  // namespace report
