#include "transit_windows.h"

#include <algorithm>
#include <tuple>

namespace report {

std::vector<Window> find_windows(const Table& table) {
  std::vector<Window> windows;
  const size_t rows = table.rows();
  for (size_t column = 0; column < table.columns(); ++column) {
    bool open = false;
    Window current;
    for (size_t row = 0; row < rows; ++row) {
      double power = table.power(row, column);
      if (power > 0) {
        if (!open) {
          open = true;
          current = Window{column, row, row, row, power, row == 0, false};
        }
        current.last_row = row;
        // Strictly greater: on a tie the earlier day stays the peak.
        if (power > current.peak_power) {
          current.peak_power = power;
          current.peak_row = row;
        }
      } else if (open) {
        open = false;
        windows.push_back(current);
      }
    }
    if (open) {
      current.cut_at_end = true;
      windows.push_back(current);
    }
  }
  return windows;
}

void sort_by_peak(std::vector<Window>* windows) {
  std::sort(windows->begin(), windows->end(),
            [](const Window& a, const Window& b) {
              return std::tie(a.peak_row, a.column, a.first_row) <
                     std::tie(b.peak_row, b.column, b.first_row);
            });
}

}  // namespace report
