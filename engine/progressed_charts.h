// Progressed charts of a kept context, computed ahead. A table asks for the
// progressed chart of one day after the other at an even step, with a run
// at the day itself (the transits) between two of them; the ephemeris keeps
// one stretch of its files per body, so each progressed chart, placed near
// the birth, would read its files again. Placing the next charts along the
// step at once reads them once for many days. Each chart is placed at the
// very moment a later run asks for, so what a run gets is what placing it
// then would give; a chart placed ahead and never asked for is only work
// lost, and how far ahead grows only while the step holds. The charts
// placed are kept (up to a bound) for the table's second pass over the
// same days.
#ifndef TRANSIT_ENGINE_PROGRESSED_CHARTS_H_
#define TRANSIT_ENGINE_PROGRESSED_CHARTS_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>

#include "chart_request.h"
#include "settings.h"

namespace transit_engine {

/// What a progressed chart is made from, but for its moment.
struct Progression {
  ChartRequest natal_chart;
  ChartPositions natal{};
  ProgressionSettings settings;
};

bool operator==(const Progression& a, const Progression& b);

class ProgressedCharts {
 public:
  /// Charts placed at most at once.
  static constexpr size_t kMaxAhead = 64;
  /// Charts kept: ten years of days, some 2.2 MB.
  static constexpr size_t kMaxKept = 4096;

  /// Places the chart of one moment; may throw.
  using Place = std::function<ChartPositions(double target_jd)>;

  /// The chart of `progression` at `target_jd`, placed by `place` then or
  /// ahead. A failure to place that moment is thrown; one of a moment
  /// ahead stops the placing ahead. The reference holds until the next call.
  const ChartPositions& chart(const Progression& progression, double target_jd,
                              const Place& place);

  /// How many charts were placed, for tests of the placing ahead.
  size_t placed() const { return placed_; }

 private:
  std::optional<Progression> progression_;
  std::unordered_map<double, ChartPositions> kept_;
  double last_ = 0;
  double step_ = 0;
  size_t depth_ = 1;
  size_t placed_ = 0;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_PROGRESSED_CHARTS_H_
