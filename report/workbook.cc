/*
 * Turns a parsed power table and its windows into an .xlsx workbook through libxlsxwriter in
 * constant-memory mode. write_book checks that the table fits, adds the shared cell formats,
 * creates the sheets in a fixed order and fills them. When there is something to draw, it then
 * adds a line chart on its own chartsheet. Every library result passes through one Status, which
 * keeps the first error, so writing carries on after a failure and one reason is reported after
 * workbook_close. Because rows are streamed in order, each sheet writer sets its column widths and
 * writes its header row before writing data rows top to bottom.
 */
#include "workbook.h"

#include <algorithm>
#include <optional>

#include <xlsxwriter.h>

#include "events_csv.h"
#include "moment.h"
#include "spreadsheet_day.h"
#include "summary_csv.h"

namespace report {

namespace {

// The sheet names double as the chart's references: add_chart points each series at kTransitsSheet
// by name, so the chart and the sheet stay in step through this one constant.
constexpr char kTransitsSheet[] = "Transits";
constexpr char kWindowsSheet[] = "Windows";
constexpr char kChartSheet[] = "Chart";
// The Events sheet is only created for the exact variant, when write_book gets a ReportEvents.
constexpr char kEventsSheet[] = "Events";
// Moments as ISO dates with a 24-hour clock, which read the same everywhere.
constexpr char kMomentFormat[] = "yyyy-mm-dd hh:mm:ss";
// Four decimals for the orb column of the Events sheet.
constexpr char kOrbFormat[] = "0.0000";
// Columns of moment cells get this width, the length of a moment shown in kMomentFormat.
constexpr double kMomentWidth = 19;
// The built-in formats that every spreadsheet shows in its reader's locale:
// the short date, and a number with two decimals.
constexpr uint8_t kShortDateFormat = 14;
constexpr uint8_t kTwoDecimalsFormat = 2;
// The chart's date labels: the table's own date text (3.1.2027). The date
// cells' short date has no format code that both Excel and LibreOffice show
// in the reader's locale, and a fixed code in another order would read
// wrongly somewhere (1.16.2027 in LibreOffice, in a German locale).
constexpr char kAxisDateFormat[] = "d.m.yyyy";
// Date columns get this width; date columns whose header carries a filter button add
// kFilterButtonWidth on top.
constexpr double kDateWidth = 11;
// Room for the autofilter's drop-down button beside a column's title.
constexpr double kFilterButtonWidth = 4;

// Cell styles shared by all sheets. add_formats creates the first three for every workbook. moment
// and orb stay null unless add_moment_formats runs, which write_book does only for the exact
// variant, the only one whose sheets use them.
struct Formats {
  lxw_format* header;
  lxw_format* date;
  lxw_format* power;
  lxw_format* moment = nullptr;
  lxw_format* orb = nullptr;
};

// Keeps the first failure of a sequence of library calls.
struct Status {
  lxw_error first = LXW_NO_ERROR;
  // Stores an error only while none is stored yet, so a later LXW_NO_ERROR or a second failure
  // leaves first unchanged: after failures A then B, first stays A.
  void operator()(lxw_error error) {
    if (first == LXW_NO_ERROR) first = error;
  }
};

// Built-in formats are chosen by index rather than by a format string, so the reader's locale
// decides how the dates and decimals appear.
Formats add_formats(lxw_workbook* book) {
  Formats formats{workbook_add_format(book), workbook_add_format(book),
                  workbook_add_format(book)};
  format_set_bold(formats.header);
  format_set_num_format_index(formats.date, kShortDateFormat);
  format_set_num_format_index(formats.power, kTwoDecimalsFormat);
  return formats;
}

// Unlike add_formats, these use custom format strings, as the moment and orb layouts have no
// built-in index.
void add_moment_formats(lxw_workbook* book, Formats* formats) {
  formats->moment = workbook_add_format(book);
  formats->orb = workbook_add_format(book);
  format_set_num_format(formats->moment, kMomentFormat);
  format_set_num_format(formats->orb, kOrbFormat);
}

// Spreadsheets count days from 30.12.1899; before 1.3.1900 they disagree
// (see spreadsheet_day.h), so such a moment stays text.
lxw_error write_moment(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                       std::int64_t seconds, const std::string& text, const Formats& formats) {
  constexpr std::int64_t kFirstSafe = -2203891200;  // 1.3.1900 0:00
  // Moments before the cutoff are written as the supplied text with no format, so the cell holds a
  // string and not a date.
  if (seconds < kFirstSafe) return worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
  // Seconds become a day serial by dividing by 86400 and adding 25569. Zero seconds give 25569.0,
  // and 43200 seconds more add half a day, giving 25569.5; the fraction carries the time of day
  // that kMomentFormat shows.
  double serial = static_cast<double>(seconds) / 86400.0 + 25569.0;
  return worksheet_write_number(sheet, row, column, serial, formats.moment);
}

// A day before spreadsheets' first safe serial stays the table's own text.
lxw_error write_date(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                     const common::Date& date, const Formats& formats) {
  // spreadsheet_day gives no value for a day without a safe serial. The tests show 28.2.1900,
  // 29.2.1900 and 29.2.2100 written as text, while 1.3.1900 becomes 61 and 1.1.2027 becomes 46388.
  std::optional<double> serial = spreadsheet_day(date);
  if (!serial) return worksheet_write_string(sheet, row, column, common::format_date(date).c_str(), nullptr);
  return worksheet_write_number(sheet, row, column, *serial, formats.date);
}

// A header row that stays in view and filters the rows below it.
void write_header(lxw_worksheet* sheet, const std::vector<std::string>& names,
                  lxw_row_t last_row, const Formats& formats, Status* status) {
  // Every caller passes at least one name ("Date" or "Transit" first), so subtracting one cannot
  // wrap.
  const lxw_col_t last_column = static_cast<lxw_col_t>(names.size() - 1);
  // Splitting at row 1 and column 1 keeps the header and the date or transit column in view. The
  // autofilter runs from the header to last_row, which is the count of data rows: three rows under
  // four names give A1:D4.
  worksheet_freeze_panes(sheet, 1, 1);
  (*status)(worksheet_autofilter(sheet, 0, 0, last_row, last_column));
  // The header is row 0 and is written before any data row, as the streamed rows must come in
  // increasing order.
  for (lxw_col_t column = 0; column <= last_column; ++column) {
    (*status)(worksheet_write_string(sheet, 0, column, names[column].c_str(), formats.header));
  }
}

// Column width in characters: the title's length plus room for the filter button, so "Transit"
// gives 7 + 4 = 11. The length is counted in bytes of the string.
double title_width(const std::string& title) {
  return static_cast<double>(title.size()) + kFilterButtonWidth;
}

// Column A holds the dates, and table column c goes to sheet column c + 1. Widths are set first;
// then table row i becomes sheet row i + 1, beneath the header.
void write_transits(lxw_worksheet* sheet, const Table& table, const Formats& formats,
                    Status* status) {
  std::vector<std::string> names{"Date"};
  names.insert(names.end(), table.titles.begin(), table.titles.end());
  (*status)(worksheet_set_column(sheet, 0, 0, kDateWidth, nullptr));
  for (size_t column = 0; column < table.columns(); ++column) {
    lxw_col_t at = static_cast<lxw_col_t>(column + 1);
    (*status)(worksheet_set_column(sheet, at, at, title_width(table.titles[column]), nullptr));
  }
  // Data start at row 1, so the index of the last data row equals the row count.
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

// The first column of the windows, exact windows and events sheets names
// the transit: as wide as its header or the widest title.
void set_transit_width(lxw_worksheet* sheet, const Table& table, Status* status) {
  // Starting from the header's own width keeps the column at least as wide as "Transit", even when
  // every title is shorter or there are no titles.
  double transit_width = title_width("Transit");
  for (const std::string& title : table.titles) {
    transit_width = std::max(transit_width, title_width(title));
  }
  (*status)(worksheet_set_column(sheet, 0, 0, transit_width, nullptr));
}

// Columns B to E (first day, peak day, peak power, last day) share the date width plus the filter
// button.
void set_windows_widths(lxw_worksheet* sheet, const Table& table, Status* status) {
  set_transit_width(sheet, table, status);
  (*status)(worksheet_set_column(sheet, 1, 4, kDateWidth + kFilterButtonWidth, nullptr));
  (*status)(worksheet_set_column(sheet, 5, 5, title_width("Sampled days"), nullptr));
  (*status)(worksheet_set_column(sheet, 6, 6, title_width("Cut off"), nullptr));
}

// Writes one row per window in the order given. Each window refers to the table by column and row
// indices, so the titles and dates are taken from the table.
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
    // An empty name means the window is cut at neither end; the cell is then left absent rather
    // than written as empty text.
    const char* cut_off = cut_off_name(w);
    if (*cut_off) (*status)(worksheet_write_string(sheet, row, 6, cut_off, nullptr));
  }
}

// For a table wider than kMaxChartSeries, the title says how many series were drawn: 257 columns
// give "(the first 255 of 257 transits)".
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
  // Returns null when the library cannot create the chart or a series; write_book then records an
  // allocation failure instead of attaching the chart.
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_LINE);
  if (!chart) return nullptr;
  chart_title_set_name(chart, chart_title(table).c_str());
  chart_axis_set_num_format(chart->x_axis, kAxisDateFormat);
  chart_axis_set_name(chart->y_axis, "Power");
  // One thin line style, applied to every series, with markers turned off below.
  lxw_chart_line line{};
  line.width = 1;
  // With n table rows the data sit in zero-based sheet rows 1 to n, so two rows give the date
  // range A2:A3 and B2:B3 for the first series.
  const lxw_row_t last_row = static_cast<lxw_row_t>(table.rows());
  const size_t series_count = std::min(table.columns(), kMaxChartSeries);
  for (size_t column = 0; column < series_count; ++column) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (!series) return nullptr;
    lxw_col_t at = static_cast<lxw_col_t>(column + 1);
    // Every series takes the same date column as its categories.
    chart_series_set_categories(series, kTransitsSheet, 1, 0, last_row, 0);
    chart_series_set_values(series, kTransitsSheet, 1, at, last_row, at);
    chart_series_set_name(series, table.titles[column].c_str());
    chart_series_set_marker_type(series, LXW_CHART_MARKER_NONE);
    chart_series_set_line(series, &line);
  }
  return chart;
}

// Maps the two cut flags to the word of the Cut off column. It returns "" when the window lies
// wholly inside the table, and the caller then leaves the cell empty.
const char* exact_cut_off(const ExactWindow& w) {
  if (w.cut_at_start && w.cut_at_end) return "both";
  if (w.cut_at_start) return "start";
  if (w.cut_at_end) return "end";
  return "";
}

// Joins the local moments of the window's passes of one kind, in their stored order, with ", ".
// Stations also get their motion: two stations read as "<moment> retrograde, <moment> direct".
// Without a pass of that kind the result is "", and its cell stays empty.
std::string moments_text(const ExactWindow& w, transit_engine::EventKind kind, double offset) {
  std::string text;
  for (const transit_engine::TransitEvent& e : w.passes) {
    if (e.kind != kind) continue;
    text += (text.empty() ? "" : ", ") + local_moment_text(e.ut_seconds, offset);
    if (kind == transit_engine::EventKind::kStation) text += e.retrograde ? " retrograde" : " direct";
  }
  return text;
}

// One row per exact window, in the order of exact.windows. Start and end become date-time cells
// through write_moment, shifted to local time by offset_hours. The passes and stations stay text,
// since one cell holds one moment.
void write_exact_windows(lxw_worksheet* sheet, const Table& table, const ExactView& exact,
                         const Formats& formats, Status* status) {
  set_transit_width(sheet, table, status);
  (*status)(worksheet_set_column(sheet, 1, 4, kMomentWidth + kFilterButtonWidth, nullptr));
  (*status)(worksheet_set_column(sheet, 5, 5, kDateWidth + kFilterButtonWidth, nullptr));
  (*status)(worksheet_set_column(sheet, 6, 8, title_width("Sampled days"), nullptr));
  (*status)(worksheet_set_column(sheet, 9, 9, title_width("between sampled days"), nullptr));
  write_header(sheet,
               {"Transit", "Enters", "Exact", "Stations", "Leaves", "Peak day", "Peak power",
                "Sampled days", "Cut off", "Note"},
               static_cast<lxw_row_t>(exact.windows.size()), formats, status);
  const double offset = exact.offset_hours;
  for (size_t i = 0; i < exact.windows.size(); ++i) {
    const ExactWindow& w = exact.windows[i];
    lxw_row_t row = static_cast<lxw_row_t>(i + 1);
    (*status)(worksheet_write_string(sheet, row, 0, table.titles[w.column].c_str(), nullptr));
    (*status)(write_moment(sheet, row, 1, local_seconds(w.start, offset),
                           local_moment_text(w.start, offset), formats));
    std::string exact_text = moments_text(w, transit_engine::EventKind::kExact, offset);
    std::string station_text = moments_text(w, transit_engine::EventKind::kStation, offset);
    if (!exact_text.empty())
      (*status)(worksheet_write_string(sheet, row, 2, exact_text.c_str(), nullptr));
    if (!station_text.empty())
      (*status)(worksheet_write_string(sheet, row, 3, station_text.c_str(), nullptr));
    (*status)(write_moment(sheet, row, 4, local_seconds(w.end, offset),
                           local_moment_text(w.end, offset), formats));
    // A window between sampled days has no sampled peak, so the peak day and power cells stay
    // empty and column J explains why.
    if (!w.between_samples()) {
      (*status)(write_date(sheet, row, 5, table.dates[w.peak_row], formats));
      (*status)(worksheet_write_number(sheet, row, 6, w.peak_power, formats.power));
    }
    (*status)(worksheet_write_number(sheet, row, 7, static_cast<double>(w.sampled_days), nullptr));
    if (*exact_cut_off(w)) (*status)(worksheet_write_string(sheet, row, 8, exact_cut_off(w), nullptr));
    if (w.between_samples())
      (*status)(worksheet_write_string(sheet, row, 9, "between sampled days", nullptr));
  }
}

// One row per event, in the order of events.events. The same instant is written twice, as local
// time in column C and as UT in column D, and each falls back to text before the safe serial
// range.
void write_events(lxw_worksheet* sheet, const Table& table, const ReportEvents& events,
                  const Formats& formats, Status* status) {
  set_transit_width(sheet, table, status);
  (*status)(worksheet_set_column(sheet, 1, 1, title_width("in orb at start"), nullptr));
  (*status)(worksheet_set_column(sheet, 2, 3, kMomentWidth + kFilterButtonWidth, nullptr));
  (*status)(worksheet_set_column(sheet, 4, 5, title_width("retrograde"), nullptr));
  write_header(sheet, {"Transit", "Event", "Moment", "UT", "Orb", "Motion"},
               static_cast<lxw_row_t>(events.events.size()), formats, status);
  for (size_t i = 0; i < events.events.size(); ++i) {
    const transit_engine::TransitEvent& e = events.events[i];
    lxw_row_t row = static_cast<lxw_row_t>(i + 1);
    (*status)(worksheet_write_string(sheet, row, 0, table.titles[e.wanted].c_str(), nullptr));
    (*status)(worksheet_write_string(sheet, row, 1, transit_engine::event_word(e.kind), nullptr));
    (*status)(write_moment(sheet, row, 2, local_seconds(e.ut_seconds, events.offset_hours),
                           local_moment_text(e.ut_seconds, events.offset_hours), formats));
    (*status)(write_moment(sheet, row, 3, e.ut_seconds, utc_moment_text(e.ut_seconds), formats));
    (*status)(worksheet_write_number(sheet, row, 4, e.orb, formats.orb));
    (*status)(worksheet_write_string(sheet, row, 5, e.retrograde ? "retrograde" : "direct",
                                     nullptr));
  }
}

// Both limits leave room for what the table lacks: the header row and the date column. LXW_ROW_MAX
// rows leave LXW_ROW_MAX - 1 for data, so a table of 1048576 rows is refused, and the columns
// beside the date are limited alike.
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

namespace {

// Serves both public overloads, which pass exact and events together, both null or both set;
// write_exact_windows and write_events rely on that. The size checks return before the workbook is
// created.
bool write_book(const std::string& file, const Table& table, const std::vector<Window>& windows,
                std::string* error, const ExactView* exact, const ReportEvents* events) {
  if (!fits_a_worksheet(table, error)) return false;
  // The Events sheet has its own row count and is limited alike.
  if (events && events->events.size() >= LXW_ROW_MAX) {
    *error = "there are " + std::to_string(events->events.size()) +
             " events; a worksheet holds at most " + std::to_string(LXW_ROW_MAX - 1) +
             " below its header";
    return false;
  }
  lxw_workbook_options options{};
  // In constant-memory mode, libxlsxwriter writes each row out once a later row is started, which
  // is why every writer above works strictly top to bottom. It also writes strings inline in the
  // sheet, which the tests read as inlineStr cells.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
  // workbook_new_opt gives no error code, so the reason reported is the allocation failure.
  if (!book) {
    *error = lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);
    return false;
  }
  Status status;
  Formats formats = add_formats(book);
  if (exact) add_moment_formats(book, &formats);
  // The order of adding fixes the tabs and the part names: Transits, then Windows, then Events,
  // with the chartsheet last.
  lxw_worksheet* transits = workbook_add_worksheet(book, kTransitsSheet);
  lxw_worksheet* summary = workbook_add_worksheet(book, kWindowsSheet);
  lxw_worksheet* event_sheet = events ? workbook_add_worksheet(book, kEventsSheet) : nullptr;
  // With a sheet missing, nothing is written, but the workbook is still closed below so that it is
  // freed and the failure reported.
  if (!transits || !summary || (events && !event_sheet)) {
    status(LXW_ERROR_MEMORY_MALLOC_FAILED);
  } else {
    write_transits(transits, table, formats, &status);
    if (exact) {
      write_exact_windows(summary, table, *exact, formats, &status);
      write_events(event_sheet, table, *events, formats, &status);
    } else {
      write_windows(summary, table, windows, formats, &status);
    }
  }
  // A chart needs a line to draw; a table without rows or columns has none.
  if (table.rows() > 0 && table.columns() > 0) {
    lxw_chartsheet* chart_sheet = workbook_add_chartsheet(book, kChartSheet);
    lxw_chart* chart = add_chart(book, table);
    // A missing chartsheet or chart counts as an allocation failure.
    status(chart_sheet && chart ? chartsheet_set_chart(chart_sheet, chart)
                                : LXW_ERROR_MEMORY_MALLOC_FAILED);
  }
  status(workbook_close(book));  // writes the file and frees the workbook
  // Only the first failure reaches the caller, as the library's message for it.
  if (status.first != LXW_NO_ERROR) {
    *error = lxw_strerror(status.first);
    return false;
  }
  return true;
}

}  // namespace

// Plain variant: without exact windows or events, the Windows sheet lists the sampled windows and
// no Events sheet is added.
bool write_workbook(const std::string& file, const Table& table,
                    const std::vector<Window>& windows, std::string* error) {
  return write_book(file, table, windows, error, nullptr, nullptr);
}

bool write_workbook(const std::string& file, const Table& table,
                    const std::vector<Window>& windows, std::string* error,
                    const ExactView& exact, const ReportEvents& events) {
  return write_book(file, table, windows, error, &exact, &events);
}

}  // namespace report
