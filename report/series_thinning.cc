/*
 * Thins a pixel-space polyline in two passes: consecutive points with the same floor(x) form a
 * column that keeps its first, lowest, highest and last point, each rounded to a tenth. Then any
 * point whose two neighbours share its rounded y is dropped, which leaves only the ends of a flat
 * stretch.
 */
#include "series_thinning.h"

#include <cmath>
#include <cstddef>

namespace report {

namespace {

double tenth(double v) { return std::round(v * 10.0) / 10.0; }

// Appends the points of one pixel column [begin, end) that shape the line.
void keep_extremes(const std::vector<Point>& points, size_t begin, size_t end,
                  std::vector<Point>* out) {
  size_t low = begin, high = begin;
  for (size_t i = begin; i < end; ++i) {
    if (points[i].y < points[low].y) low = i;
    if (points[i].y > points[high].y) high = i;
  }
  // The four are kept in index order so the line is still drawn in sequence: ys 5,9,1,7,6 keep
  // indices 0, 1 (high), 2 (low) and 4. Equal neighbours, such as begin also being the low, are
  // written once.
  size_t keep[4] = {begin, low < high ? low : high, low < high ? high : low,
                    end - 1};
  for (size_t k = 0; k < 4; ++k) {
    if (k > 0 && keep[k] == keep[k - 1]) continue;
    out->push_back({tenth(points[keep[k]].x), tenth(points[keep[k]].y)});
  }
}

}  // namespace

std::vector<Point> thin_to_pixels(const std::vector<Point>& points) {
  std::vector<Point> extremes;
  size_t begin = 0;
  while (begin < points.size()) {
    double column = std::floor(points[begin].x);
    size_t end = begin + 1;
    while (end < points.size() && std::floor(points[end].x) == column) ++end;
    keep_extremes(points, begin, end, &extremes);
    begin = end;
  }
  std::vector<Point> thinned;
  for (size_t i = 0; i < extremes.size(); ++i) {
    bool inside_flat = i > 0 && i + 1 < extremes.size() &&
                       extremes[i - 1].y == extremes[i].y &&
                       extremes[i + 1].y == extremes[i].y;
    if (!inside_flat) thinned.push_back(extremes[i]);
  }
  return thinned;
}

}  // namespace report
