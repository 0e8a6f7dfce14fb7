// What the outputs show of a window's sampled powers: over its run of rows
// of one column, the first row with the highest power, and its curve, the
// highest power of each group of `step` rows, at most kCurvePoints of them
// (so a century's curves stay small). Gathered a row at a time as the
// table is read, so that the table's powers need not be held: each row
// visits only the spans it lies in.
#ifndef VANTELORIX_REPORT_SPAN_POWERS_H_
#define VANTELORIX_REPORT_SPAN_POWERS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table.h"

namespace report {

constexpr size_t kCurvePoints = 48;

// Rows [first_row, first_row + count) of a column.
struct RowSpan {
  size_t column = 0;
  size_t first_row = 0;
  size_t count = 0;
};

struct SpanPowers {
  size_t peak_row = 0;  // the first row with the highest power; none when count is 0
  double peak_power = 0;
  size_t step = 1;
  // In hundredths, rounded as the page shows them: a century has tens of
  // thousands of curves.
  std::vector<std::int32_t> curve;
  double high = 0;  // the highest power of the group being gathered
};

class SpanGatherer {
 public:
  explicit SpanGatherer(std::vector<RowSpan> spans);
  void add_row(size_t row, const std::vector<double>& powers);
  // One for each span, in the order given.
  std::vector<SpanPowers> finish();

 private:
  std::vector<RowSpan> spans_;
  std::vector<SpanPowers> powers_;
  std::vector<size_t> by_start_;  // span indices by first row
  size_t next_ = 0;               // the next span of by_start_ to open
  std::vector<size_t> open_;
};

// The same from a table held whole.
std::vector<SpanPowers> gather_spans(const Table& table, std::vector<RowSpan> spans);

}  // namespace report

#endif  // VANTELORIX_REPORT_SPAN_POWERS_H_
