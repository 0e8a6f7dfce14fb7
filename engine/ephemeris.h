// Planetary positions from the Swiss Ephemeris: geocentric tropical ecliptic
// longitudes and their daily speeds, and the Ascendant and Midheaven of a
// moment and place.
//
// The library reads its data files from SE_EPHE_PATH or Debian's default
// folder, and falls back on its built-in analytical ephemeris when they are
// missing. It keeps open files in process-wide state; one Ephemeris object
// owns that state for its lifetime and closes it at the end.
#ifndef TRANSIT_ENGINE_EPHEMERIS_H_
#define TRANSIT_ENGINE_EPHEMERIS_H_

#include <stdexcept>
#include <vector>

#include "bodies.h"
#include "transits.h"

struct EphemerisError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Julian day number of a Gregorian date and hours of Universal Time; hours
/// may run past 24 or below 0.
double julian_day_ut(int year, int month, int day, double hours);

class Ephemeris {
 public:
  Ephemeris();
  ~Ephemeris();
  Ephemeris(const Ephemeris&) = delete;
  Ephemeris& operator=(const Ephemeris&) = delete;

  /// Sun to Pluto and the Moon; throws EphemerisError for the angles.
  BodyPosition planet(Body body, double jd_ut) const;

  /// Ascendant and Midheaven, with zero speed. Longitude is west positive.
  BodyPosition angle(Body body, double jd_ut, double longitude_west,
                     double latitude) const;

  /// `bodies` at `jd_ut`, planets and angles alike.
  std::vector<BodyPosition> positions(const std::vector<Body>& bodies,
                                      double jd_ut, double longitude_west,
                                      double latitude) const;
};

#endif  // TRANSIT_ENGINE_EPHEMERIS_H_
