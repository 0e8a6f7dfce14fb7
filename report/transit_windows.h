// A window is one run of consecutive sampled days on which a column's power
// is above zero: the span in which that transit is in force. One combination
// can have several windows, e.g. three from a retrograde passage. A window
// that touches the first or last row may really begin earlier or end later
// than the table shows, so it is marked as cut off by the range.
#ifndef VANTELORIX_REPORT_TRANSIT_WINDOWS_H_
#define VANTELORIX_REPORT_TRANSIT_WINDOWS_H_

#include <cstddef>
#include <vector>

#include "table.h"

namespace report {

struct Window {
  size_t column = 0;
  size_t first_row = 0;
  size_t last_row = 0;
  size_t peak_row = 0;  // the first row with the highest power
  double peak_power = 0;
  bool cut_at_start = false;  // touches the table's first row
  bool cut_at_end = false;    // touches the table's last row

  size_t sampled_days() const { return last_row - first_row + 1; }
};

// Every window of every column, column by column and in date order within.
std::vector<Window> find_windows(const Table& table);

// The same windows found a row at a time, as the table is read, so that
// its powers need not be held.
class WindowFinder {
 public:
  explicit WindowFinder(size_t columns) : open_(columns), is_open_(columns, false) {}
  void add_row(size_t row, const std::vector<double>& powers);
  // The windows still open end on the last row, `rows` - 1; in the order
  // of find_windows.
  std::vector<Window> finish(size_t rows);

 private:
  std::vector<Window> open_;
  std::vector<bool> is_open_;
  std::vector<Window> closed_;
};

// Orders windows by peak date; equal peak dates keep the table's column
// order, and then the earlier start first.
void sort_by_peak(std::vector<Window>* windows);

}  // namespace report

#endif  // VANTELORIX_REPORT_TRANSIT_WINDOWS_H_
