#include "body_motion.h"

#include <algorithm>
#include <cmath>

namespace transit_engine {
namespace {

constexpr double kUnixEpochJd = 2440587.5;
constexpr double kDay = 86400;

// How finely the band of sign changes around a station is scanned: fine
// enough that its middle is within a quarter second. The band's width is
// about the speed's noise (measured at up to 3e-8 degrees a day for the
// planets, Chiron and the asteroids) over the rate the speed changes at:
// 6 s for Pluto, 0.05 s for Mars; it is looked for that far and more on
// each side.
constexpr double kBandStep = 0.25;
constexpr double kSpeedNoise = 3e-8;  // degrees a day
constexpr double kLongestBand = 12;
// Bodies looked for this far (Jupiter and slower) have bands wider than
// the scan's step.
constexpr double kSlowReach = 2;
// The quarter second, in hundredths.
constexpr std::int64_t kCoarse = 25;

double signed_difference(double a, double b) {
  double d = normalize_degrees(a - b);
  return d > 180.0 ? d - 360.0 : d;
}

int sign_of(double x) { return (x > 0) - (x < 0); }

// Samples far enough apart to be few, close enough that no two stations
// fit between two of them (Mercury's retrograde lasts three weeks, those of
// Venus and Mars six weeks and more, the outer planets' four months and
// more); the crossings between samples are solved on the ephemeris itself.
double step_for(int object, const PositionRules& rules) {
  switch (object) {
    case object::kMoon: return kDay / 2;
    case object::kMercury: return 2 * kDay;
    case object::kMercury + 1:  // Venus
    case object::kMercury + 2:  // Mars
      return 4 * kDay;
    case object::kNorthNode:
    case object::kSouthNode:
      // The true node turns twice a month or so.
      return rules.true_nodes ? kDay / 8 : 4 * kDay;
    case object::kLilith:
      // The osculating apogee turns more often and faster.
      return rules.true_nodes ? kDay / 24 : 4 * kDay;
  }
  // The points of the houses go round once a day, unevenly.
  if (is_house_point(object)) return 600;
  // The Sun, never turning, and Jupiter to Pluto; Chiron and the asteroids.
  return object <= object::kPluto ? 8 * kDay : 4 * kDay;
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

double seconds_of_hundredths(std::int64_t hundredths) {
  return static_cast<double>(hundredths) / 100;
}

BodyMotion::BodyMotion(const Ephemeris& ephemeris, int object, const PositionRules& rules,
                       double longitude_west, double latitude, const MotionClock& clock)
    : ephemeris_(ephemeris),
      object_(object),
      rules_(rules),
      longitude_west_(longitude_west),
      latitude_(latitude),
      clock_(clock),
      step_(step_for(object, rules) * time_scale()),
      speed_is_real_(!is_house_point(object)) {
  if (clock_.kind == MotionClock::kDirected) {
    // A directed point moves evenly: samples only need to be shorter than
    // a half turn.
    step_ = std::min(30 * kDay, 90 * time_scale() * kDay);
    speed_is_real_ = true;
  }
}

double BodyMotion::time_scale() const {
  if (clock_.kind == MotionClock::kTransit) return 1;
  double scale = std::fabs(clock_.rate);
  return is_house_point(object_) ? scale * std::fabs(clock_.cusp_factor) : scale;
}

ObjectPosition BodyMotion::at(double seconds) const {
  return at_julian_day(julian_day_of_seconds(seconds));
}

ObjectPosition BodyMotion::at_julian_day(double jd) const {
  double scale = 1;
  if (clock_.kind != MotionClock::kTransit) {
    scale = clock_.rate * (is_house_point(object_) ? clock_.cusp_factor : 1);
  }
  if (clock_.kind == MotionClock::kDirected) {
    ObjectPosition position;
    position.longitude = normalize_degrees(clock_.natal_longitude + (jd - clock_.natal_jd) / scale);
    position.speed = 1 / scale;
    return position;
  }
  double moment = clock_.kind == MotionClock::kTransit ? jd
                                                       : clock_.natal_jd + (jd - clock_.natal_jd) / scale;
  ObjectPosition position;
  if (!is_house_point(object_)) {
    position = ephemeris_.orbiting(object_, moment, rules_);
  } else {
    std::array<bool, object::kLastCusp + 1> wanted{};
    wanted[object_] = true;
    position = ephemeris_.chart(moment, longitude_west_, latitude_, rules_, wanted)[object_];
  }
  position.speed /= scale;
  return position;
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

BodyMotion::Turn BodyMotion::turn(const MotionSample& a, const MotionSample& b) const {
  int before = sign_of(a.speed);
  // Away from the band the speed changes smoothly: false position
  // (Illinois) closes in on its change of sign.
  double lo = a.seconds, hi = b.seconds, v_lo = a.speed, v_hi = b.speed;
  int moved = 0;  // the end moved last: -1 the early one, 1 the late one
  while (hi - lo > kBandStep) {
    double middle = lo + (hi - lo) * v_lo / (v_lo - v_hi);
    if (!(middle > lo && middle < hi)) middle = (lo + hi) / 2;
    middle = std::clamp(middle, lo + kBandStep / 2, hi - kBandStep / 2);
    double v = at(middle).speed;
    if (sign_of(v) == before) {
      lo = middle, v_lo = v;
      if (moved == -1) v_hi /= 2;
      moved = -1;
    } else {
      hi = middle, v_hi = v;
      if (moved == 1) v_lo /= 2;
      moved = 1;
    }
  }
  return {lo, hi};
}

double BodyMotion::station(const MotionSample& a, const MotionSample& b, const Turn& turn) const {
  int before = sign_of(a.speed), after = sign_of(b.speed);
  double lo = turn.lo, hi = turn.hi;
  double slope = std::fabs(b.speed - a.speed) / (b.seconds - a.seconds);
  // A progressed body's band is as many times wider as its clock is slower,
  // and its speed's noise as many times smaller.
  double scale = time_scale();
  double reach = std::min(kLongestBand * scale,
                          1 + 1.5 * kSpeedNoise / scale / std::max(slope, 1e-15 / (scale * scale)));
  // The band runs from the first change of sign to the last, as seen at
  // every hundredth of a second (near its ends the sign flips for a single
  // hundredth at a time): its middle lies between the first moment without
  // the old sign and the last without the new one. It is scanned a quarter
  // second apart, and a slow body's again at every hundredth for a second
  // or more (half the reach, up to 5 s) beyond the ends so found.
  std::int64_t from = std::llround(std::ceil(std::max(a.seconds, lo - reach) * 100 / kCoarse)) * kCoarse;
  std::int64_t to = std::llround(std::floor(std::min(b.seconds, hi + reach) * 100));
  auto sign_at = [&](std::int64_t hundredths) {
    return sign_of(at(seconds_of_hundredths(hundredths)).speed);
  };
  std::int64_t first_gone = -1, last_not_yet = -1;
  for (std::int64_t k = from; k <= to; k += kCoarse) {
    int sign = sign_at(k);
    if (sign != before && first_gone < 0) first_gone = k;
    if (sign != after) last_not_yet = k;
  }
  if (first_gone < 0 || last_not_yet < 0) return (lo + hi) / 2;
  if (reach > kSlowReach * scale) {
    std::int64_t beyond = std::llround(std::clamp(reach / 2, 1.0, 5.0) * 100);
    for (std::int64_t k = std::max(first_gone - beyond, from); k < first_gone; ++k) {
      if (sign_at(k) != before) {
        first_gone = k;
        break;
      }
    }
    for (std::int64_t k = std::min(last_not_yet + beyond, to); k > last_not_yet; --k) {
      if (sign_at(k) != after) {
        last_not_yet = k;
        break;
      }
    }
  }
  return seconds_of_hundredths(first_gone + last_not_yet) / 2;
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
