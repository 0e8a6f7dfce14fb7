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
  double house_days = days / settings.cusp_factor;
  return {natal_jd + days, natal_jd + house_days, days, house_days};
}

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
  Wanted bodies = only(wanted, is_body);
  Wanted angles = only(wanted, is_house_angle);
  if (settings.kind == ProgressionKind::kSolarArc) {
    angles[object::kFortune] = wanted[object::kFortune];
    return directed(directed(natal, moment.arc, bodies), moment.houses_arc, angles);
  }

  bool needs_fortune = wanted[object::kFortune];
  if (needs_fortune) bodies[object::kSun] = bodies[object::kMoon] = angles[object::kAscendant] = true;
  ChartPositions moved = ephemeris.chart(moment.bodies_jd, natal_chart.longitude_west,
                                         natal_chart.latitude, natal_chart.rules, bodies);
  bool arc_houses = settings.kind == ProgressionKind::kSolarArcCusps;
  // Solar arc houses are the natal houses, turned by the arc: Fortune is
  // found with the natal Ascendant (which decides day or night) and the
  // progressed Sun and Moon, then turned with them.
  ChartPositions houses =
      arc_houses ? natal
                 : ephemeris.chart(moment.houses_jd, natal_chart.longitude_west,
                                   natal_chart.latitude, natal_chart.rules, angles);
  if (needs_fortune) {
    ChartPositions fortune_chart = moved;
    fortune_chart[object::kAscendant] = houses[object::kAscendant];
    houses[object::kFortune] = houses[object::kAscendant];
    houses[object::kFortune].longitude =
        fortune_of(fortune_chart, natal_chart.rules.fortune_checks_night);
    angles[object::kFortune] = true;
  }
  if (arc_houses) houses = directed(houses, moment.houses_arc, angles);
  for (int i = 0; i <= object::kLastCusp; ++i)
    if (angles[i]) moved[i] = houses[i];
  return moved;
}

}  // namespace transit_engine
