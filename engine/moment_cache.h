// The transiting side's positions by moment: a context that computes many
// natal charts over one range meets the same transit moments again and
// again (every chart of a batch, in its pre-scan and its table pass), and
// the transiting bodies' positions at a moment do not depend on the natal
// chart. Kept up to a fixed number of
// moments, so that memory stays flat however many runs go through.
#ifndef TRANSIT_ENGINE_MOMENT_CACHE_H_
#define TRANSIT_ENGINE_MOMENT_CACHE_H_

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "chart_request.h"

namespace transit_engine {

class MomentCache {
 public:
  /// Ten years of days: some 2.5 MB.
  static constexpr size_t kMaxMoments = 4096;

  /// The positions for `request`, from `place` on the first request and
  /// from memory after. The reference holds until the next call.
  const PlacedChart& positions(const ChartRequest& request,
                               const std::function<PlacedChart()>& place);

  size_t size() const { return entries_.size(); }

 private:
  struct Hash {
    size_t operator()(const ChartRequest& request) const;
  };
  std::unordered_map<ChartRequest, PlacedChart, Hash> entries_;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_MOMENT_CACHE_H_
