// A transit's windows as the event search gives them: from the moment it
// enters orb to the moment it leaves, with every exact pass and station in
// between. A window the table's span cuts off begins at the span's start or
// ends at its end. Each window also knows the sampled rows of the table that
// fall inside it, and so whether it lies wholly between two sampled days,
// which the table alone cannot show.
#ifndef VANTELORIX_REPORT_EXACT_WINDOWS_H_
#define VANTELORIX_REPORT_EXACT_WINDOWS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "event_search.h"
#include "span_powers.h"
#include "table.h"

namespace report {

struct ExactWindow {
  size_t column = 0;
  std::int64_t start = 0;  // UT seconds: entering orb, or the span's start
  std::int64_t end = 0;    // leaving orb, or the span's end
  bool cut_at_start = false;  // already in orb when the span starts
  bool cut_at_end = false;    // still in orb when it ends
  double start_orb = 0, end_orb = 0;
  // The exact passes and stations, in time order.
  std::vector<transit_engine::TransitEvent> passes;
  // The rows sampled inside the window; none for a window between two
  // sampled days.
  size_t sampled_days = 0;
  size_t first_row = 0;  // the first row at or after the start
  size_t peak_row = 0;  // the first row with the highest power, when sampled
  double peak_power = 0;

  bool between_samples() const { return sampled_days == 0; }
};

// The exact windows as the outputs show them, with the table's clock.
struct ExactView {
  const std::vector<ExactWindow>& windows;
  double offset_hours;
};

// UT seconds of a row's moment: 0:00 of its date on the table's clock.
std::int64_t row_moment(const Table& table, size_t row, double offset_hours);

// Every window, ordered by its start, then by column.
std::vector<ExactWindow> exact_windows(const Table& table, const ReportEvents& events);

// The same windows with their sampled rows counted but their peaks not yet
// known, from a table whose powers are not held: exact_spans gives the rows
// whose powers to gather (span_powers.h), set_peaks puts the peaks found.
std::vector<ExactWindow> exact_windows_without_peaks(const Table& table,
                                                     const ReportEvents& events);
std::vector<RowSpan> exact_spans(const std::vector<ExactWindow>& windows);
void set_peaks(const std::vector<SpanPowers>& powers, std::vector<ExactWindow>* windows);

}  // namespace report

#endif  // VANTELORIX_REPORT_EXACT_WINDOWS_H_
