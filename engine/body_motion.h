// A transiting body's motion through time, as the listing sees it: its
// longitude and speed at any moment, given in seconds since
// 1970-01-01T00:00:00Z (UT), and the two searches the event search is built
// on: where its speed changes sign (a station), and when, on a stretch where
// it moves one way only, it reaches a given longitude.
//
// Near a station the ephemeris' speed of a slow body changes sign back and
// forth over a few seconds (Pluto up to about 7 s); the station is the
// middle of that band.
//
// A progressed or directed point moves on the same clock, real time: at a
// moment T a progressed body stands where the body stood at
// N + (T - N) / R (N the birth, R the rate of -pd), a progressed angle is
// the birth place's at N + (T - N) / (R C) (C the cusp factor of -pC), and
// a directed point is its natal place moved on by (T - N) / R degrees (the
// angles by (T - N) / (R C)). Speeds are those of real time, so a progressed
// station is where the progressed body turns, its band R times wider.
#ifndef TRANSIT_ENGINE_BODY_MOTION_H_
#define TRANSIT_ENGINE_BODY_MOTION_H_

#include <cstdint>

#include "ephemeris.h"

namespace transit_engine {

/// The Julian day (UT) of a moment in seconds since 1970 (UT).
double julian_day_of_seconds(double seconds);
/// And back.
double seconds_of_julian_day(double jd_ut);
/// The moment of a whole number of hundredths of a second since 1970, the
/// grid on which a station's band is seen.
double seconds_of_hundredths(std::int64_t hundredths);

/// A body's place at a moment; `longitude` unwrapped, continuing the
/// sample before it, so that it can run past 360 or below 0.
struct MotionSample {
  double seconds = 0;
  double longitude = 0;
  double speed = 0;  // degrees per day
};

/// How a moving point's moment follows real time; the transits' by default.
struct MotionClock {
  enum Kind { kTransit, kProgressed, kDirected };
  Kind kind = kTransit;
  double natal_jd = 0;      // N
  double rate = 1;          // R
  double cusp_factor = 1;   // C
  double natal_longitude = 0;  // where a directed point starts
};

class BodyMotion {
 public:
  /// `longitude_west` and `latitude` place the points that come from the
  /// houses (Ascendant, Fortune ...), as the transit chart's place does (the
  /// birth place for a progression).
  BodyMotion(const Ephemeris& ephemeris, int object, const PositionRules& rules,
             double longitude_west, double latitude, const MotionClock& clock = {});

  int object() const { return object_; }
  /// The position as the listing computes it at that moment.
  ObjectPosition at(double seconds) const;
  ObjectPosition at_julian_day(double jd_ut) const;
  /// The same, its longitude unwrapped near `near`'s.
  MotionSample sample(double seconds, const MotionSample& near) const;
  MotionSample first_sample(double seconds) const;
  /// Seconds between samples: short enough that no two stations and no
  /// half turn fit between two samples.
  double sample_step() const { return step_; }
  /// False for the points from the houses, whose speed is a fixed forward
  /// rate the listing only uses for its brackets.
  bool speed_is_real() const { return speed_is_real_; }

  /// Where the speed changes sign between `a` and `b`, whose speeds have
  /// opposite signs: a quarter second in the band of a station, which
  /// may be a few seconds wide.
  struct Turn {
    double lo, hi;
    double middle() const { return (lo + hi) / 2; }
  };
  Turn turn(const MotionSample& a, const MotionSample& b) const;

  /// The station there: the middle of the band where the sign changes, as
  /// seen at every hundredth of a second since 1970.
  double station(const MotionSample& a, const MotionSample& b, const Turn& turn) const;

  /// The moment between `a` and `b`, where the body moves one way only,
  /// at which its (unwrapped) longitude is `target`; within a millisecond.
  double crossing(const MotionSample& a, const MotionSample& b, double target) const;

 private:
  const Ephemeris& ephemeris_;
  int object_;
  PositionRules rules_;
  double longitude_west_, latitude_;
  /// Real seconds for one second of the ephemeris' own time.
  double time_scale() const;

  MotionClock clock_;
  double step_;
  bool speed_is_real_;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_BODY_MOTION_H_
