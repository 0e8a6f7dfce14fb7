#include "workbook.h"

#include <algorithm>
#include <optional>

#include <xlsxwriter.h>

#include "spreadsheet_day.h"
#include "summary_csv.h"

namespace report {

namespace {

constexpr char kTransitsSheet[] = "Transits";
constexpr char kWindowsSheet[] = "Windows";
constexpr char kChartSheet[] = "Chart";
// The built-in formats that every spreadsheet shows in its reader's locale:
// the short date, and a number with two decimals.
constexpr uint8_t kShortDateFormat = 14;
constexpr uint8_t kTwoDecimalsFormat = 2;
// The chart's date labels: the table's own date text (3.1.2027). The date
// cells' short date has no format code that both Excel and LibreOffice show
// in the reader's locale, and a fixed code in another order would read
// wrongly somewhere (1.16.2027 in LibreOffice, in a German locale).
constexpr char kAxisDateFormat[] = "d.m.yyyy";
constexpr double kDateWidth = 11;
// Room for the autofilter's drop-down button beside a column's title.
constexpr double kFilterButtonWidth = 4;

struct Formats {
  lxw_format* header;
  lxw_format* date;
  lxw_format* power;
};

// Keeps the first failure of a sequence of library calls.
struct Status {
  lxw_error first = LXW_NO_ERROR;
  void operator()(lxw_error error) {
    if (first == LXW_NO_ERROR) first = error;
  }
};

Formats add_formats(lxw_workbook* book) {
  Formats formats{workbook_add_format(book), workbook_add_format(book),
                  workbook_add_format(book)};
  format_set_bold(formats.header);
  format_set_num_format_index(formats.date, kShortDateFormat);
  format_set_num_format_index(formats.power, kTwoDecimalsFormat);
  return formats;
}

// A day before spreadsheets' first safe serial stays the table's own text.
lxw_error write_date(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                     const common::Date& date, const Formats& formats) {
  std::optional<double> serial = spreadsheet_day(date);
  if (!serial) return worksheet_write_string(sheet, row, column, common::format_date(date).c_str(), nullptr);
  return worksheet_write_number(sheet, row, column, *serial, formats.date);
}

// A header row that stays in view and filters the rows below it.
void write_header(lxw_worksheet* sheet, const std::vector<std::string>& names,
                  lxw_row_t last_row, const Formats& formats, Status* status) {
  const lxw_col_t last_column = static_cast<lxw_col_t>(names.size() - 1);
  worksheet_freeze_panes(sheet, 1, 1);
  (*status)(worksheet_autofilter(sheet, 0, 0, last_row, last_column));
  for (lxw_col_t column = 0; column <= last_column; ++column) {
    (*status)(worksheet_write_string(sheet, 0, column, names[column].c_str(), formats.header));
  }
}

double title_width(const std::string& title) {
  return static_cast<double>(title.size()) + kFilterButtonWidth;
}

void write_transits(lxw_worksheet* sheet, const Table& table, const Formats& formats,
                    Status* status) {
  std::vector<std::string> names{"Date"};
  names.insert(names.end(), table.titles.begin(), table.titles.end());
  (*status)(worksheet_set_column(sheet, 0, 0, kDateWidth, nullptr));
  for (size_t column = 0; column < table.columns(); ++column) {
    lxw_col_t at = static_cast<lxw_col_t>(column + 1);
    (*status)(worksheet_set_column(sheet, at, at, title_width(table.titles[column]), nullptr));
  }
  write_header(sheet, names, static_cast<lxw_row_t>(table.rows()), formats, status);
  for (size_t row = 0; row < table.rows(); ++row) {
    lxw_row_t at = static_cast<lxw_row_t>(row + 1);
    (*status)(write_date(sheet, at, 0, table.dates[row], formats));
    for (size_t column = 0; column < table.columns(); ++column) {
      (*status)(worksheet_write_number(sheet, at, static_cast<lxw_col_t>(column + 1),
                                       table.power(row, column), formats.power));
    }
  }
}

void set_windows_widths(lxw_worksheet* sheet, const Table& table, Status* status) {
  double transit_width = title_width("Transit");
  for (const std::string& title : table.titles) {
    transit_width = std::max(transit_width, title_width(title));
  }
  (*status)(worksheet_set_column(sheet, 0, 0, transit_width, nullptr));
  (*status)(worksheet_set_column(sheet, 1, 4, kDateWidth + kFilterButtonWidth, nullptr));
  (*status)(worksheet_set_column(sheet, 5, 5, title_width("Sampled days"), nullptr));
  (*status)(worksheet_set_column(sheet, 6, 6, title_width("Cut off"), nullptr));
}

void write_windows(lxw_worksheet* sheet, const Table& table,
                   const std::vector<Window>& windows, const Formats& formats,
                   Status* status) {
  set_windows_widths(sheet, table, status);
  write_header(sheet,
               {"Transit", "First day", "Peak day", "Peak power", "Last day", "Sampled days",
                "Cut off"},
               static_cast<lxw_row_t>(windows.size()), formats, status);
  for (size_t i = 0; i < windows.size(); ++i) {
    const Window& w = windows[i];
    lxw_row_t row = static_cast<lxw_row_t>(i + 1);
    (*status)(worksheet_write_string(sheet, row, 0, table.titles[w.column].c_str(), nullptr));
    (*status)(write_date(sheet, row, 1, table.dates[w.first_row], formats));
    (*status)(write_date(sheet, row, 2, table.dates[w.peak_row], formats));
    (*status)(worksheet_write_number(sheet, row, 3, w.peak_power, formats.power));
    (*status)(write_date(sheet, row, 4, table.dates[w.last_row], formats));
    (*status)(worksheet_write_number(sheet, row, 5, static_cast<double>(w.sampled_days()),
                                     nullptr));
    const char* cut_off = cut_off_name(w);
    if (*cut_off) (*status)(worksheet_write_string(sheet, row, 6, cut_off, nullptr));
  }
}

std::string chart_title(const Table& table) {
  std::string title = "Power of each transit by date";
  if (table.columns() > kMaxChartSeries) {
    title += " (the first " + std::to_string(kMaxChartSeries) + " of " +
             std::to_string(table.columns()) + " transits)";
  }
  return title;
}

// One line per column, drawn from the cells of the Transits sheet. The
// category axis names its date format outright: linked to the date cells'
// format instead, it shows day numbers (46388) in LibreOffice.
lxw_chart* add_chart(lxw_workbook* book, const Table& table) {
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_LINE);
  if (!chart) return nullptr;
  chart_title_set_name(chart, chart_title(table).c_str());
  chart_axis_set_num_format(chart->x_axis, kAxisDateFormat);
  chart_axis_set_name(chart->y_axis, "Power");
  lxw_chart_line line{};
  line.width = 1;
  const lxw_row_t last_row = static_cast<lxw_row_t>(table.rows());
  const size_t series_count = std::min(table.columns(), kMaxChartSeries);
  for (size_t column = 0; column < series_count; ++column) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (!series) return nullptr;
    lxw_col_t at = static_cast<lxw_col_t>(column + 1);
    chart_series_set_categories(series, kTransitsSheet, 1, 0, last_row, 0);
    chart_series_set_values(series, kTransitsSheet, 1, at, last_row, at);
    chart_series_set_name(series, table.titles[column].c_str());
    chart_series_set_marker_type(series, LXW_CHART_MARKER_NONE);
    chart_series_set_line(series, &line);
  }
  return chart;
}

bool fits_a_worksheet(const Table& table, std::string* error) {
  if (table.rows() >= LXW_ROW_MAX) {
    *error = "the table has " + std::to_string(table.rows()) +
             " rows; a worksheet holds at most " + std::to_string(LXW_ROW_MAX - 1) +
             " below its header";
    return false;
  }
  if (table.columns() >= LXW_COL_MAX) {
    *error = "the table has " + std::to_string(table.columns()) +
             " columns; a worksheet holds at most " + std::to_string(LXW_COL_MAX - 1) +
             " beside the date";
    return false;
  }
  return true;
}

}  // namespace

bool write_workbook(const std::string& file, const Table& table,
                    const std::vector<Window>& windows, std::string* error) {
  if (!fits_a_worksheet(table, error)) return false;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  if (!book) {
    *error = lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return false;
  }
  Status status;
  Formats formats = add_formats(book);
  lxw_worksheet* transits = workbook_add_worksheet(book, kTransitsSheet);
  lxw_worksheet* summary = workbook_add_worksheet(book, kWindowsSheet);
  if (!transits || !summary) {
    status(LXW_ERROR_MEMORY_MALLOC_FAILED);
  } else {
    write_transits(transits, table, formats, &status);
    write_windows(summary, table, windows, formats, &status);
  }
  // A chart needs a line to draw; a table without rows or columns has none.
  if (table.rows() > 0 && table.columns() > 0) {
    lxw_chartsheet* chart_sheet = workbook_add_chartsheet(book, kChartSheet);
    lxw_chart* chart = add_chart(book, table);
    status(chart_sheet && chart ? chartsheet_set_chart(chart_sheet, chart)
                                : LXW_ERROR_MEMORY_MALLOC_FAILED);
  }
  status(workbook_close(book));  // writes the file and frees the workbook
  if (status.first != LXW_NO_ERROR) {
    *error = lxw_strerror(status.first);
    return false;
  }
  return true;
}

}  // namespace report
