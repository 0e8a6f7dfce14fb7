#include "progressions.h"

namespace transit_engine {
namespace {

using Wanted = std::array<bool, object::kLastCusp + 1>;

// Placed by the ephemeris at the progressed moment of the bodies.
bool is_body(int object) { return object <= object::kLilith; }

// The ecliptic points of the houses the ephemeris places: Fortune aside,
// which also needs the Sun and the Moon.
bool is_house_angle(int object) {
  return object >= object::kVertex && object <= object::kLastCusp;
}

Wanted only(const Wanted& wanted, bool (*kind)(int)) {
  Wanted chosen{};
  for (int i = 0; i <= object::kLastCusp; ++i) chosen[i] = wanted[i] && kind(i);
  return chosen;
}

}  // namespace

ProgressionMoment progression_moment(double natal_jd, double target_jd,
                                     const ProgressionSettings& settings) {
  double days = (target_jd - natal_jd) / settings.rate;
  return {natal_jd + days, natal_jd + days / settings.cusp_factor, days};
}

bool is_directed_with_houses(int object) { return is_house_angle(object); }

ChartPositions directed(const ChartPositions& natal, double arc, const Wanted& which) {
  ChartPositions moved = natal;
  for (int i = 0; i <= object::kLastCusp; ++i)
    if (which[i]) moved[i].longitude = normalize_degrees(natal[i].longitude + arc);
  return moved;
}

double fortune_of(const ChartPositions& chart, bool checks_night) {
  double ascendant = chart[object::kAscendant].longitude;
  double sun = chart[object::kSun].longitude;
  double moon = chart[object::kMoon].longitude;
  bool night = checks_night && normalize_degrees(sun - ascendant) < 180;
  return normalize_degrees(night ? ascendant + sun - moon : ascendant + moon - sun);
}

ChartPositions progressed_chart(const Ephemeris& ephemeris, const ChartRequest& natal_chart,
                                const ChartPositions& natal, double target_jd,
                                const ProgressionSettings& settings) {
  ProgressionMoment moment = progression_moment(natal_chart.jd_ut, target_jd, settings);
  const Wanted& wanted = natal_chart.wanted;
  if (settings.kind == ProgressionKind::kSolarArc) return directed(natal, moment.arc, wanted);

  bool needs_fortune = wanted[object::kFortune];
  Wanted bodies = only(wanted, is_body);
  Wanted angles = only(wanted, is_house_angle);
  if (needs_fortune) bodies[object::kSun] = bodies[object::kMoon] = angles[object::kAscendant] = true;
  ChartPositions moved = ephemeris.chart(moment.bodies_jd, natal_chart.longitude_west,
                                         natal_chart.latitude, natal_chart.rules, bodies);
  ChartPositions houses =
      settings.kind == ProgressionKind::kSolarArcCusps
          ? directed(natal, moment.arc, angles)
          : ephemeris.chart(moment.houses_jd, natal_chart.longitude_west, natal_chart.latitude,
                            natal_chart.rules, angles);
  for (int i = 0; i <= object::kLastCusp; ++i)
    if (angles[i]) moved[i] = houses[i];
  if (needs_fortune) {
    moved[object::kFortune] = houses[object::kAscendant];
    moved[object::kFortune].longitude = fortune_of(moved, natal_chart.rules.fortune_checks_night);
  }
  return moved;
}

}  // namespace transit_engine
