#include "exact_windows.h"

#include <algorithm>
#include <tuple>

#include "moment.h"

namespace report {

using transit_engine::EventKind;
using transit_engine::TransitEvent;

std::int64_t row_moment(const Table& table, size_t row, double offset_hours) {
  const common::Date& d = table.dates[row];
  return ut_from_local(day_start_seconds(static_cast<int>(d.year), static_cast<int>(d.month),
                                         static_cast<int>(d.day)),
                       offset_hours);
}

namespace {

// The rows whose moments lie in [start, end): entering orb at a row's moment
// puts the row in force, leaving at it does not. `moments` are the rows'
// moments, which rise with the rows, so only the rows inside are visited.
void place_rows(const Table& table, const std::vector<std::int64_t>& moments, ExactWindow* w) {
  bool any = false;
  size_t row = static_cast<size_t>(std::lower_bound(moments.begin(), moments.end(), w->start) -
                                   moments.begin());
  for (; row < table.rows(); ++row) {
    std::int64_t t = moments[row];
    if (!(t < w->end || (w->cut_at_end && t <= w->end))) break;
    ++w->sampled_days;
    double power = table.power(row, w->column);
    if (!any || power > w->peak_power) {
      w->peak_power = power;
      w->peak_row = row;
    }
    any = true;
  }
}

}  // namespace

std::vector<ExactWindow> exact_windows(const Table& table, const ReportEvents& events) {
  std::vector<ExactWindow> windows;
  std::vector<ExactWindow> open(table.columns());
  std::vector<bool> is_open(table.columns(), false);
  std::vector<std::int64_t> moments(table.rows());
  for (size_t row = 0; row < table.rows(); ++row) {
    moments[row] = row_moment(table, row, events.offset_hours);
  }
  for (const TransitEvent& e : events.events) {
    if (e.wanted >= table.columns()) continue;
    ExactWindow& w = open[e.wanted];
    switch (e.kind) {
      case EventKind::kEnters:
      case EventKind::kInOrbAtStart:
        w = ExactWindow{};
        w.column = e.wanted;
        w.start = e.ut_seconds;
        w.start_orb = e.orb;
        w.cut_at_start = e.kind == EventKind::kInOrbAtStart;
        is_open[e.wanted] = true;
        break;
      case EventKind::kExact:
      case EventKind::kStation:
        if (is_open[e.wanted]) w.passes.push_back(e);
        break;
      case EventKind::kLeaves:
      case EventKind::kInOrbAtEnd:
        if (!is_open[e.wanted]) break;
        w.end = e.ut_seconds;
        w.end_orb = e.orb;
        w.cut_at_end = e.kind == EventKind::kInOrbAtEnd;
        place_rows(table, moments, &w);
        windows.push_back(w);
        is_open[e.wanted] = false;
        break;
    }
  }
  std::stable_sort(windows.begin(), windows.end(), [](const ExactWindow& a, const ExactWindow& b) {
    return std::tie(a.start, a.column) < std::tie(b.start, b.column);
  });
  return windows;
}

}  // namespace report
