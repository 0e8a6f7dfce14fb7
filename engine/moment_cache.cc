#include "moment_cache.h"

namespace transit_engine {

size_t MomentCache::Hash::operator()(const ChartRequest& request) const {
  std::hash<double> hash;
  size_t value = hash(request.jd_ut);
  value = value * 31 + hash(request.longitude_west);
  value = value * 31 + hash(request.latitude);
  value = value * 31 + (request.rules.true_nodes ? 1 : 0);
  value = value * 31 + (request.rules.fortune_checks_night ? 1 : 0);
  for (bool wanted : request.wanted) value = value * 3 + (wanted ? 1 : 0);
  return value;
}

const PlacedChart& MomentCache::positions(const ChartRequest& request,
                                          const std::function<PlacedChart()>& place) {
  auto found = entries_.find(request);
  if (found != entries_.end()) return found->second;
  PlacedChart placed = place();
  // Full: begun again rather than grown (a run walks its days in order, so
  // what is dropped is mostly what was met first).
  if (entries_.size() >= kMaxMoments) entries_.clear();
  return entries_.emplace(request, placed).first->second;
}

}  // namespace transit_engine
