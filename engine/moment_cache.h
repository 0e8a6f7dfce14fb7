// The transiting side's positions by moment: a context that computes many
// runs meets the same transit moments again and again (the pre-scan and
// the table pass of a run ask for the same days, and every chart of a
// batch for the same year), and the transiting bodies' positions at a
// moment do not depend on the natal chart. Kept up to a fixed number of
// moments, so that memory stays flat however many runs go through.
#ifndef TRANSIT_ENGINE_MOMENT_CACHE_H_
#define TRANSIT_ENGINE_MOMENT_CACHE_H_

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine.h"

namespace transit_engine {

class MomentCache {
 public:
  /// Ten years of days, twice over.
  static constexpr size_t kMaxMoments = 8192;

  /// The positions for `request`, from `place` on the first request and
  /// from memory after. The reference holds until the next call.
  const ChartPositions& positions(const ChartRequest& request,
                                  const std::function<ChartPositions()>& place);

  size_t size() const { return entries_.size(); }

 private:
  struct Hash {
    size_t operator()(const ChartRequest& request) const;
  };
  std::unordered_map<ChartRequest, ChartPositions, Hash> entries_;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_MOMENT_CACHE_H_
