/*
 * Maps a column number to a CSS colour: ten fixed hex colours first, then hsl colours whose hue
 * steps by 137 degrees.
 */
#include "palette.h"

namespace report {

std::string column_colour(size_t column) {
  static const char* const kFirst[] = {
      "#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
      "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22",
  };
  const size_t kCount = sizeof(kFirst) / sizeof(kFirst[0]);
  if (column < kCount) return kFirst[column];
  size_t n = column - kCount;
  // For column 11, n is 1 and the hue is 157.
  int hue = static_cast<int>((n * 137 + 20) % 360);
  // Alternating lightness keeps two columns of close hue apart.
  int lightness = n % 3 == 0 ? 35 : n % 3 == 1 ? 48 : 60;
  return "hsl(" + std::to_string(hue) + ",65%," + std::to_string(lightness) + "%)";
}

}  // namespace report
