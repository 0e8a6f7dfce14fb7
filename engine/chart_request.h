// A natal or transiting chart as the engine asks the ephemeris for it (the
// moment, the place and the rules that decide the positions) and as it comes
// back. Its own header, so that what keeps placed charts (the moment cache)
// needs nothing of the engine's runs.
#ifndef TRANSIT_ENGINE_CHART_REQUEST_H_
#define TRANSIT_ENGINE_CHART_REQUEST_H_

#include <array>
#include <string>

#include "ephemeris.h"

namespace transit_engine {

/// A chart to place: the moment, the place (longitude west positive) and
/// what decides the positions.
struct ChartRequest {
  double jd_ut = 0;
  double longitude_west = 0;
  double latitude = 0;
  PositionRules rules;
  std::array<bool, object::kLastCusp + 1> wanted{};
};

bool operator==(const ChartRequest& a, const ChartRequest& b);

/// A chart as placed, with the ephemeris's message for the first object it
/// could not place (empty when it placed them all).
struct PlacedChart {
  ChartPositions positions{};
  std::string missing;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_CHART_REQUEST_H_
