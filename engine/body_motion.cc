#include "body_motion.h"

#include <algorithm>
#include <cmath>

namespace transit_engine {
namespace {

constexpr double kUnixEpochJd = 2440587.5;
constexpr double kDay = 86400;

// How far the band of sign changes around a station is looked at, each
// side, and how finely: wide enough for Pluto's 7 s, fine enough that its
// middle is within a quarter second.
constexpr double kBandReach = 12;
constexpr double kBandStep = 0.25;

double signed_difference(double a, double b) {
  double d = normalize_degrees(a - b);
  return d > 180.0 ? d - 360.0 : d;
}

int sign_of(double x) { return (x > 0) - (x < 0); }

double step_for(int object, const PositionRules& rules) {
  if (object == object::kMoon) return kDay / 2;
  // The true node turns twice a month or so, the osculating apogee more
  // often and faster.
  if (object == object::kNorthNode || object == object::kSouthNode)
    return rules.true_nodes ? kDay / 8 : kDay;
  if (object == object::kLilith) return rules.true_nodes ? kDay / 24 : kDay;
  // The points of the houses go round once a day, unevenly.
  if (is_house_point(object)) return 600;
  return kDay;
}

// The cubic through a and b with their slopes (degrees per second),
// solved for `target` by Newton's method from the straight line's guess.
double hermite_guess(const MotionSample& a, const MotionSample& b, double target) {
  double h = b.seconds - a.seconds;
  double da = a.speed / kDay * h, db = b.speed / kDay * h;
  double p0 = a.longitude, p1 = b.longitude;
  double u = (target - p0) / (p1 - p0);
  for (int i = 0; i < 8; ++i) {
    double u2 = u * u, u3 = u2 * u;
    double value = (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * da +
                   (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * db;
    double slope = (6 * u2 - 6 * u) * p0 + (3 * u2 - 4 * u + 1) * da +
                   (-6 * u2 + 6 * u) * p1 + (3 * u2 - 2 * u) * db;
    if (slope == 0) break;
    double next = u - (value - target) / slope;
    if (!(next > 0 && next < 1)) break;
    u = next;
  }
  return a.seconds + std::clamp(u, 0.0, 1.0) * h;
}

}  // namespace

double julian_day_of_seconds(double seconds) { return kUnixEpochJd + seconds / kDay; }

double seconds_of_julian_day(double jd_ut) { return (jd_ut - kUnixEpochJd) * kDay; }

BodyMotion::BodyMotion(const Ephemeris& ephemeris, int object, const PositionRules& rules,
                       double longitude_west, double latitude)
    : ephemeris_(ephemeris),
      object_(object),
      rules_(rules),
      longitude_west_(longitude_west),
      latitude_(latitude),
      step_(step_for(object, rules)),
      speed_is_real_(!is_house_point(object)) {}

ObjectPosition BodyMotion::at(double seconds) const {
  return at_julian_day(julian_day_of_seconds(seconds));
}

ObjectPosition BodyMotion::at_julian_day(double jd) const {
  if (!is_house_point(object_)) return ephemeris_.orbiting(object_, jd, rules_);
  std::array<bool, object::kLastCusp + 1> wanted{};
  wanted[object_] = true;
  return ephemeris_.chart(jd, longitude_west_, latitude_, rules_, wanted)[object_];
}

MotionSample BodyMotion::first_sample(double seconds) const {
  ObjectPosition position = at(seconds);
  return {seconds, position.longitude, position.speed};
}

MotionSample BodyMotion::sample(double seconds, const MotionSample& near) const {
  ObjectPosition position = at(seconds);
  return {seconds, near.longitude + signed_difference(position.longitude, near.longitude),
          position.speed};
}

double BodyMotion::station(const MotionSample& a, const MotionSample& b) const {
  int before = sign_of(a.speed), after = sign_of(b.speed);
  double lo = a.seconds, hi = b.seconds;
  while (hi - lo > kBandStep) {
    double middle = (lo + hi) / 2;
    if (sign_of(at(middle).speed) == before) lo = middle;
    else hi = middle;
  }
  // The band runs from the first change of sign to the last: its middle
  // lies between the first sample without the old sign and the last
  // sample without the new one.
  double from = std::max(a.seconds, lo - kBandReach), to = std::min(b.seconds, hi + kBandReach);
  double first_gone = hi, last_not_yet = lo;
  bool seen_gone = false;
  for (double t = from; t <= to; t += kBandStep) {
    int sign = sign_of(at(t).speed);
    if (sign != before && !seen_gone) {
      first_gone = t;
      seen_gone = true;
    }
    if (sign != after) last_not_yet = t;
  }
  return (first_gone + last_not_yet) / 2;
}

double BodyMotion::crossing(const MotionSample& a, const MotionSample& b, double target) const {
  double lo = a.seconds, hi = b.seconds;
  double f_lo = a.longitude - target;
  double t = speed_is_real_ ? hermite_guess(a, b, target)
                            : lo + (hi - lo) * (target - a.longitude) / (b.longitude - a.longitude);
  for (int i = 0; i < 100 && hi - lo > 1e-3; ++i) {
    MotionSample here = sample(t, a);
    double f = here.longitude - target;
    if (f == 0) return t;
    if (sign_of(f) == sign_of(f_lo)) lo = t;
    else hi = t;
    double next = (lo + hi) / 2;
    if (speed_is_real_ && here.speed != 0) {
      double step = -f / (here.speed / kDay);
      if (std::fabs(step) < 1e-3) return t + step;
      if (t + step > lo && t + step < hi) next = t + step;
    }
    t = next;
  }
  return (lo + hi) / 2;
}

}  // namespace transit_engine
