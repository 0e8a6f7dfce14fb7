/*
 * Finds windows by scanning rows in order while keeping each column's open window. A positive
 * power opens or extends it, and any other value closes it into `closed_`. `finish` must come
 * after the last `add_row`. It closes what is still open and sorts by column, stably, so each
 * column's windows stay in date order. It also moves the result out.
 */
#include "transit_windows.h"

#include <algorithm>
#include <tuple>

namespace report {

void WindowFinder::add_row(size_t row, const std::vector<double>& powers) {
  for (size_t column = 0; column < powers.size(); ++column) {
    double power = powers[column];
    Window& current = open_[column];
    if (power > 0) {
      if (!is_open_[column]) {
        is_open_[column] = true;
        // A window that opens on row 0 may have started before the table, so it is marked cut off
        // at the start.
        current = Window{column, row, row, row, power, row == 0, false};
      }
      current.last_row = row;
      // Strictly greater: on a tie the earlier day stays the peak.
      if (power > current.peak_power) {
        current.peak_power = power;
        current.peak_row = row;
      }
    } else if (is_open_[column]) {
      is_open_[column] = false;
      closed_.push_back(current);
    }
  }
}

std::vector<Window> WindowFinder::finish(size_t rows) {
  for (size_t column = 0; column < open_.size(); ++column) {
    if (!is_open_[column]) continue;
    // Only a window still open on row `rows` - 1 is cut at the end.
    open_[column].cut_at_end = open_[column].last_row + 1 == rows;
    closed_.push_back(open_[column]);
    is_open_[column] = false;
  }
  std::stable_sort(closed_.begin(), closed_.end(), [](const Window& a, const Window& b) {
    return a.column < b.column;
  });
  return std::move(closed_);
}

std::vector<Window> find_windows(const Table& table) {
  WindowFinder finder(table.columns());
  std::vector<double> powers(table.columns());
  for (size_t row = 0; row < table.rows(); ++row) {
    for (size_t column = 0; column < table.columns(); ++column) {
      powers[column] = table.power(row, column);
    }
    finder.add_row(row, powers);
  }
  return finder.finish(table.rows());
}

void sort_by_peak(std::vector<Window>* windows) {
  std::sort(windows->begin(), windows->end(),
            [](const Window& a, const Window& b) {
              // Ties on the peak row fall back to the column, then to the first row.
              return std::tie(a.peak_row, a.column, a.first_row) <
                     std::tie(b.peak_row, b.column, b.first_row);
            });
}

}  // namespace report
