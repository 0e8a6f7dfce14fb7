// A ten-year daily series has more points than a chart has pixels across,
// and most of it is flat at zero. Thinning keeps what can be seen: for each
// pixel column its first, lowest, highest and last point, and only the ends
// of a flat stretch. The drawn line looks the same; the file gets far smaller.
#ifndef VANTELORIX_REPORT_SERIES_THINNING_H_
#define VANTELORIX_REPORT_SERIES_THINNING_H_

#include <vector>

namespace report {

struct Point {
  double x;
  double y;

  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

// Points in pixels, ordered by x. Coordinates are rounded to a tenth of a
// pixel, the precision the chart writes them with.
std::vector<Point> thin_to_pixels(const std::vector<Point>& points);

}  // namespace report

#endif  // VANTELORIX_REPORT_SERIES_THINNING_H_
