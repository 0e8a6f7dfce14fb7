/*
 * Turns the engine's time-ordered events into per-column windows. An enter or in-orb-at-start
 * event opens a column's window, exact passes and stations join it while it is open, and a leave
 * or in-orb-at-end event closes it. On closing, the window's sampled rows are found by binary
 * search over the row moments. The finished windows are sorted by start, then column. Peaks come
 * in a separate pass: exact_spans and set_peaks share the windows' order, so callers that do not
 * hold powers can gather them between the two.
 */
#include "exact_windows.h"

#include <algorithm>
#include <tuple>

#include "moment.h"

namespace report {

using transit_engine::EventKind;
using transit_engine::TransitEvent;

// The row date's 0:00 is taken on the table's clock and shifted to UT by ut_from_local. With
// offset 2, row 2.1. is 2.1. 0:00 UT minus 7200 s.
std::int64_t row_moment(const Table& table, size_t row, double offset_hours) {
  const common::Date& d = table.dates[row];
  return ut_from_local(day_start_seconds(static_cast<int>(d.year), static_cast<int>(d.month),
                                         static_cast<int>(d.day)),
                       offset_hours);
}

namespace {

// The rows whose moments lie in [start, end): entering orb at a row's moment
// puts the row in force, leaving at it does not. `moments` are the rows'
// moments, which rise with the rows.
void place_rows(const std::vector<std::int64_t>& moments, ExactWindow* w) {
  // lower_bound gives the first row whose moment is at or after the start, so a row exactly at the
  // start is inside.
  size_t row = static_cast<size_t>(std::lower_bound(moments.begin(), moments.end(), w->start) -
                                   moments.begin());
  w->first_row = row;
  // With cut_at_end, upper_bound keeps a row lying exactly at the end; otherwise lower_bound
  // leaves it out. For example, entering at 1.1. 0:00 and leaving at 2.1. 0:00 with offset 0 gives
  // first_row 0, last 1, one sampled day.
  size_t last = static_cast<size_t>(
      (w->cut_at_end ? std::upper_bound(moments.begin(), moments.end(), w->end)
                     : std::lower_bound(moments.begin(), moments.end(), w->end)) -
      moments.begin());
  // last equal to row means no row moment lies in the window, which gives 0.
  w->sampled_days = last > row ? last - row : 0;
}

}  // namespace

std::vector<ExactWindow> exact_windows_without_peaks(const Table& table,
                                                     const ReportEvents& events) {
  std::vector<ExactWindow> windows;
  // One slot per column holds the window being built; is_open marks which slots are live.
  std::vector<ExactWindow> open(table.columns());
  std::vector<bool> is_open(table.columns(), false);
  std::vector<std::int64_t> moments(table.rows());
  for (size_t row = 0; row < table.rows(); ++row) {
    moments[row] = row_moment(table, row, events.offset_hours);
  }
  for (const TransitEvent& e : events.events) {
    // Events for columns the table does not have are dropped.
    if (e.wanted >= table.columns()) continue;
    ExactWindow& w = open[e.wanted];
    switch (e.kind) {
      case EventKind::kEnters:
      case EventKind::kInOrbAtStart:
        // An opening event starts the slot afresh from a default window.
        w = ExactWindow{};
        w.column = e.wanted;
        w.start = e.ut_seconds;
        w.start_orb = e.orb;
        w.cut_at_start = e.kind == EventKind::kInOrbAtStart;
        is_open[e.wanted] = true;
        break;
      case EventKind::kExact:
      case EventKind::kStation:
        // Passes outside an open window are dropped.
        if (is_open[e.wanted]) w.passes.push_back(e);
        break;
      case EventKind::kLeaves:
      case EventKind::kInOrbAtEnd:
        // A closing event with nothing open for its column is ignored.
        if (!is_open[e.wanted]) break;
        w.end = e.ut_seconds;
        w.end_orb = e.orb;
        w.cut_at_end = e.kind == EventKind::kInOrbAtEnd;
        place_rows(moments, &w);
        windows.push_back(w);
        is_open[e.wanted] = false;
        break;
    }
  }
  // The sort is stable, so windows of the same column and start keep the order in which they
  // closed.
  std::stable_sort(windows.begin(), windows.end(), [](const ExactWindow& a, const ExactWindow& b) {
    return std::tie(a.start, a.column) < std::tie(b.start, b.column);
  });
  return windows;
}

std::vector<RowSpan> exact_spans(const std::vector<ExactWindow>& windows) {
  std::vector<RowSpan> spans;
  spans.reserve(windows.size());
  for (const ExactWindow& w : windows) spans.push_back({w.column, w.first_row, w.sampled_days});
  return spans;
}

void set_peaks(const std::vector<SpanPowers>& powers, std::vector<ExactWindow>* windows) {
  for (size_t i = 0; i < windows->size(); ++i) {
    ExactWindow& w = (*windows)[i];
    // powers[i] belongs to windows[i], since exact_spans yields one span per window in the same
    // order. Windows with no sampled rows keep peak_row 0 and peak_power 0.
    if (w.sampled_days == 0) continue;
    w.peak_row = powers[i].peak_row;
    w.peak_power = powers[i].peak_power;
  }
}

std::vector<ExactWindow> exact_windows(const Table& table, const ReportEvents& events) {
  std::vector<ExactWindow> windows = exact_windows_without_peaks(table, events);
  set_peaks(gather_spans(table, exact_spans(windows)), &windows);
  return windows;
}

}  // namespace report
