// The chart -Tp lists against the natal chart, as Astrolog 7.80 moves it.
// The natal chart is progressed to a moment T, its birth at N (Julian days,
// UT), with the rate R (-pd) and the cusp factor C (-pC):
//
// - Secondary progressions: the bodies (nodes and Lilith too) stand where
//   they stood at N + (T - N) / R, with their daily speeds of then; the
//   points of the houses (Ascendant, Midheaven, Vertex, East Point and their
//   opposites) are those of the birth place at N + (T - N) / (R * C);
//   Fortune comes from these Sun, Moon and Ascendant.
// - Solar arc directions: every body moves on from its natal place by the
//   arc (T - N) / R degrees (a degree a year), the points of the houses and
//   Fortune by (T - N) / (R * C) degrees; each keeps its natal speed.
// - Solar arc houses: the bodies as in secondary progressions, the points of
//   the houses as in solar arc directions; Fortune comes from the natal
//   Ascendant (which decides day or night) and the progressed Sun and Moon,
//   and is then turned with the houses.
#ifndef TRANSIT_ENGINE_PROGRESSIONS_H_
#define TRANSIT_ENGINE_PROGRESSIONS_H_

#include <array>

#include "engine.h"
#include "ephemeris.h"
#include "settings.h"

namespace transit_engine {

/// The moments and the arc of a progression from `natal_jd` to `target_jd`.
struct ProgressionMoment {
  double bodies_jd = 0;  // where the progressed bodies are taken
  double houses_jd = 0;  // where the progressed houses are taken
  double arc = 0;        // degrees of the solar arc of the bodies
  double houses_arc = 0; // and of the points of the houses
};

ProgressionMoment progression_moment(double natal_jd, double target_jd,
                                     const ProgressionSettings& settings);

/// `natal` with the objects in `which` moved on by `arc` degrees; speeds
/// stay as they are.
ChartPositions directed(const ChartPositions& natal, double arc,
                        const std::array<bool, object::kLastCusp + 1>& which);

/// Fortune from a chart's Sun, Moon and Ascendant, as the ephemeris places
/// it: by night (the Sun below the horizon) reversed, unless `checks_night`
/// is false.
double fortune_of(const ChartPositions& chart, bool checks_night);

/// The moving chart of -Tp: `wanted` objects of the natal chart `natal_chart`
/// (its moment, place and rules) progressed to `target_jd`. `natal` holds
/// the natal positions of at least the wanted objects.
ChartPositions progressed_chart(const Ephemeris& ephemeris, const ChartRequest& natal_chart,
                                const ChartPositions& natal, double target_jd,
                                const ProgressionSettings& settings);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_PROGRESSIONS_H_
