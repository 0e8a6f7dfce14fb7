#include "progressed_charts.h"

#include <algorithm>
#include <cmath>

namespace transit_engine {

namespace {

bool same_positions(const ChartPositions& a, const ChartPositions& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].longitude != b[i].longitude || a[i].speed != b[i].speed) return false;
  }
  return true;
}

}  // namespace

bool operator==(const Progression& a, const Progression& b) {
  return a.natal_chart == b.natal_chart && same_positions(a.natal, b.natal) &&
         a.settings.kind == b.settings.kind && a.settings.rate == b.settings.rate &&
         a.settings.cusp_factor == b.settings.cusp_factor;
}

const ChartPositions& ProgressedCharts::chart(const Progression& progression, double target_jd,
                                              const Place& place) {
  if (!progression_ || !(progression == *progression_)) {
    progression_ = progression;
    kept_.clear();
    step_ = 0;
    depth_ = 1;
  } else {
    auto found = kept_.find(target_jd);
    if (found != kept_.end()) {
      last_ = target_jd;
      return found->second;
    }
  }
  // A step that repeats the last one is a table walking on: look further
  // ahead each time, up to the bound.
  double step = kept_.empty() ? 0 : target_jd - last_;
  depth_ = (step > 0 && step == step_) ? std::min(depth_ * 2, kMaxAhead) : 1;
  step_ = step;
  last_ = target_jd;
  // Full: begun again rather than grown, as a table walks its days in order.
  if (kept_.size() + depth_ > kMaxKept) kept_.clear();
  ChartPositions placed = place(target_jd);
  ++placed_;
  for (size_t k = 1; k < depth_ && step > 0; ++k) {
    double next = target_jd + static_cast<double>(k) * step;
    if (kept_.count(next)) break;
    try {
      kept_.emplace(next, place(next));
      ++placed_;
    } catch (...) {
      break;  // that day's own run reports it
    }
  }
  return kept_.insert_or_assign(target_jd, placed).first->second;
}

}  // namespace transit_engine
