#include "svg_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "axis_ticks.h"
#include "decimal_comma.h"
#include "palette.h"
#include "series_thinning.h"
#include "xml_escape.h"

namespace report {

namespace {

// SVG wants a decimal point whatever the locale: to_chars never localises.
std::string Num(double value) {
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

  double X(long day) const {
    if (last_day == first_day) return left + width / 2;
    return left + width * static_cast<double>(day - first_day) /
                      static_cast<double>(last_day - first_day);
  }
  double Y(double value) const {
    return top + height * (axis.max - value) / (axis.max - axis.min);
  }
};

Frame MakeFrame(const Table& table, const std::vector<size_t>& columns,
                double left, double top, double width, double height,
                int value_ticks) {
  double low = 0, high = 0;
  for (size_t column : columns) {
    for (size_t row = 0; row < table.rows(); ++row) {
      low = std::min(low, table.power(row, column));
      high = std::max(high, table.power(row, column));
    }
  }
  return Frame{left, top, width, height, DayNumber(table.dates.front()),
               DayNumber(table.dates.back()),
               NiceValueAxis(low, high, value_ticks)};
}

std::string Axes(const Frame& f, int date_ticks) {
  std::string svg = "<g class=\"axes\">";
  const int steps = static_cast<int>(std::lround((f.axis.max - f.axis.min) / f.axis.step));
  for (int i = 0; i <= steps; ++i) {
    double value = f.axis.min + i * f.axis.step;
    double y = f.Y(value);
    svg += "<line class=\"grid\" x1=\"" + Num(f.left) + "\" x2=\"" +
           Num(f.left + f.width) + "\" y1=\"" + Num(y) + "\" y2=\"" + Num(y) +
           "\"/>";
    svg += "<text class=\"y-label\" x=\"" + Num(f.left - 6) + "\" y=\"" +
           Num(y + 4) + "\">" + ValueLabel(value, f.axis.decimals) + "</text>";
  }
  if (f.axis.min < 0) {
    double y = f.Y(0);
    svg += "<line class=\"zero\" x1=\"" + Num(f.left) + "\" x2=\"" +
           Num(f.left + f.width) + "\" y1=\"" + Num(y) + "\" y2=\"" + Num(y) +
           "\"/>";
  }
  double bottom = f.top + f.height;
  for (const DateTick& tick : DateTicks(f.first_day, f.last_day, date_ticks)) {
    double x = f.X(tick.day_number);
    svg += "<line class=\"tick\" x1=\"" + Num(x) + "\" x2=\"" + Num(x) +
           "\" y1=\"" + Num(bottom) + "\" y2=\"" + Num(bottom + 5) + "\"/>";
    svg += "<text class=\"x-label\" x=\"" + Num(x) + "\" y=\"" +
           Num(bottom + 18) + "\">" + tick.label + "</text>";
  }
  svg += "<rect class=\"frame\" x=\"" + Num(f.left) + "\" y=\"" + Num(f.top) +
         "\" width=\"" + Num(f.width) + "\" height=\"" + Num(f.height) +
         "\"/></g>";
  return svg;
}

std::string Line(const Table& table, size_t column, const Frame& f,
                 double stroke_width) {
  std::vector<Point> points;
  points.reserve(table.rows());
  for (size_t row = 0; row < table.rows(); ++row) {
    points.push_back({f.X(DayNumber(table.dates[row])),
                      f.Y(table.power(row, column))});
  }
  std::string svg = "<polyline class=\"series\" data-column=\"" +
                    std::to_string(column) + "\" stroke=\"" +
                    ColumnColour(column) + "\" stroke-width=\"" +
                    Num(stroke_width) + "\" points=\"";
  for (const Point& p : ThinToPixels(points)) {
    svg += Num(p.x) + "," + Num(p.y) + " ";
  }
  if (svg.back() == ' ') svg.pop_back();
  svg += "\"><title>" + EscapeXml(table.titles[column]) + "</title></polyline>";
  return svg;
}

std::string SvgOpen(const char* kind, double width, double height,
                    const std::string& label) {
  return "<svg class=\"chart " + std::string(kind) +
         "\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(width) +
         " " + Num(height) + "\" width=\"" + Num(width) + "\" height=\"" +
         Num(height) + "\" role=\"img\" aria-label=\"" + EscapeXml(label) +
         "\">";
}

std::string PeakMarker(const Table& table, const Window& w, const Frame& f,
                       bool with_label) {
  double x = f.X(DayNumber(table.dates[w.peak_row]));
  double y = f.Y(w.peak_power);
  bool cut = w.cut_at_start || w.cut_at_end;
  std::string peak_day = FormatDate(table.dates[w.peak_row]);
  std::string tip = "Peak " + peak_day + ": " + FormatDecimalComma(w.peak_power) +
                    " (in force " + FormatDate(table.dates[w.first_row]) +
                    " to " + FormatDate(table.dates[w.last_row]) +
                    (cut ? ", cut off by the table's range" : "") + ")";
  std::string svg = "<circle class=\"peak" + std::string(cut ? " cut" : "") +
                    "\" cx=\"" + Num(x) + "\" cy=\"" + Num(y) +
                    "\" r=\"4\" stroke=\"" + ColumnColour(w.column) +
                    "\" fill=\"" + (cut ? "#fff" : ColumnColour(w.column)) +
                    "\"><title>" + tip + "</title></circle>";
  if (with_label) {
    // Kept inside the plot so that a peak on the first or last day still
    // shows its whole label.
    double label_x = std::clamp(x, f.left + 30, f.left + f.width - 30);
    svg += "<text class=\"peak-label\" x=\"" + Num(label_x) + "\" y=\"" +
           Num(std::max(y - 8, f.top + 10)) + "\">" + peak_day + "</text>";
  }
  return svg;
}

}  // namespace

std::string OverviewChart(const Table& table) {
  const double kWidth = 1120, kLeft = 70, kRight = 20, kTop = 16;
  const double kPlotHeight = 360, kLegendRow = 20, kLegendItem = 210;
  const double plot_width = kWidth - kLeft - kRight;
  const size_t per_row =
      std::max<size_t>(1, static_cast<size_t>(plot_width / kLegendItem));
  const size_t legend_rows = (table.columns() + per_row - 1) / per_row;
  const double legend_top = kTop + kPlotHeight + 40;
  const double height = legend_top + legend_rows * kLegendRow + 8;

  std::vector<size_t> all(table.columns());
  for (size_t c = 0; c < all.size(); ++c) all[c] = c;
  Frame f = MakeFrame(table, all, kLeft, kTop, plot_width, kPlotHeight, 8);

  std::string svg = SvgOpen("overview", kWidth, height,
                            "Power of every transit against date");
  svg += Axes(f, 12);
  svg += "<g class=\"lines\">";
  for (size_t column = 0; column < table.columns(); ++column) {
    svg += Line(table, column, f, 1.5);
  }
  svg += "</g><g class=\"legend\">";
  for (size_t column = 0; column < table.columns(); ++column) {
    double x = kLeft + (column % per_row) * kLegendItem;
    double y = legend_top + (column / per_row) * kLegendRow;
    svg += "<g class=\"legend-item\"><line x1=\"" + Num(x) + "\" x2=\"" +
           Num(x + 22) + "\" y1=\"" + Num(y) + "\" y2=\"" + Num(y) +
           "\" stroke=\"" + ColumnColour(column) +
           "\" stroke-width=\"3\"/><text x=\"" + Num(x + 28) + "\" y=\"" +
           Num(y + 4) + "\">" + EscapeXml(table.titles[column]) + "</text></g>";
  }
  svg += "</g></svg>";
  return svg;
}

std::string TransitChart(const Table& table, size_t column,
                         const std::vector<Window>& windows) {
  const double kWidth = 540, kHeight = 190, kLeft = 56, kRight = 14, kTop = 12;
  const double kPlotHeight = 140;
  Frame f = MakeFrame(table, {column}, kLeft, kTop, kWidth - kLeft - kRight,
                      kPlotHeight, 4);
  std::vector<const Window*> own;
  for (const Window& w : windows) {
    if (w.column == column) own.push_back(&w);
  }
  std::string svg = SvgOpen("transit", kWidth, kHeight,
                            "Power of " + table.titles[column] + " against date");
  svg += "<g class=\"windows\">";
  for (const Window* w : own) {
    double x1 = f.X(DayNumber(table.dates[w->first_row]));
    double x2 = f.X(DayNumber(table.dates[w->last_row]));
    svg += "<rect class=\"window\" x=\"" + Num(x1 - 1) + "\" y=\"" +
           Num(f.top) + "\" width=\"" + Num(x2 - x1 + 2) + "\" height=\"" +
           Num(f.height) + "\" fill=\"" + ColumnColour(column) + "\"/>";
  }
  svg += "</g>";
  svg += Axes(f, 5);
  svg += Line(table, column, f, 1.75);
  // A date label is written only where it does not run into the previous
  // one; the marker's tooltip and the summary table still give every date.
  const double kLabelWidth = 62;
  double free_from = -1e9;
  svg += "<g class=\"peaks\">";
  for (const Window* w : own) {
    double x = f.X(DayNumber(table.dates[w->peak_row]));
    bool with_label = x >= free_from;
    if (with_label) free_from = x + kLabelWidth;
    svg += PeakMarker(table, *w, f, with_label);
  }
  svg += "</g></svg>";
  return svg;
}

}  // namespace report
