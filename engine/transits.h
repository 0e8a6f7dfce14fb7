// Finding the transits in effect: every pair of a transiting body and a natal
// point whose angular distance lies within the orb of an aspect, with its
// power and whether the orb is shrinking. Pure arithmetic on positions, so it
// is tested on constructed positions without an ephemeris.
#ifndef TRANSIT_ENGINE_TRANSITS_H_
#define TRANSIT_ENGINE_TRANSITS_H_

#include <vector>

#include "aspects.h"
#include "bodies.h"

struct BodyPosition {
  Body body;
  double longitude;  // degrees along the ecliptic
  double speed;      // degrees per day; negative when retrograde
};

struct Transit {
  BodyPosition transiting;
  Aspect aspect;
  BodyPosition natal;
  double orb;  // degrees away from exact
  bool applying;
  double power;
};

/// Orb allowed for `aspect` between `transiting` and `natal`, also the
/// maximum orb in the power formula.
double allowed_orb(const AspectSettings& settings, Aspect aspect,
                   Body transiting, Body natal);

/// transit weight x natal weight / 4 x aspect weight x (1 - orb / max orb).
double transit_power(Body transiting, Aspect aspect, Body natal, double orb,
                     double max_orb);

/// Every transit in effect, strongest first; ties keep the order of the
/// inputs (transiting body, then natal point, then aspect).
std::vector<Transit> find_transits(const std::vector<BodyPosition>& transiting,
                                   const std::vector<BodyPosition>& natal,
                                   const AspectSettings& settings);

#endif  // TRANSIT_ENGINE_TRANSITS_H_
