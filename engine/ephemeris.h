// Positions from the Swiss Ephemeris: apparent geocentric tropical ecliptic
// longitudes of date and their daily speeds, for the planets, Chiron, the
// four main asteroids, the nodes and Lilith, and the points that come from
// the houses (Ascendant, Midheaven, Vertex, East Point, Fortune).
//
// The library reads its data files from SE_EPHE_PATH or the folder of
// program_files.h, and falls back on its built-in analytical ephemeris for
// the Sun, the Moon and the planets when they do not cover a moment (Debian's
// files cover 1800 to 2400); Chiron and the asteroids have no such fallback.
// Moments are taken as Astrolog takes them: Universal Time plus the library's
// delta T for its files, whichever ephemeris then gives the position. It keeps its open files and what it last read from them
// in state of the calling thread (built with thread-local storage); one
// Ephemeris object owns that state for its lifetime and closes it at the
// end, so it is made, used and destroyed on one thread, and a caller that
// computes many charts keeps one open.
#ifndef TRANSIT_ENGINE_EPHEMERIS_H_
#define TRANSIT_ENGINE_EPHEMERIS_H_

#include <array>
#include <string>

#include "engine_error.h"
#include "objects.h"

namespace transit_engine {

struct ObjectPosition {
  double longitude = 0;  // degrees along the ecliptic
  double speed = 0;      // degrees per day; negative when retrograde
};

// Indexed by object number up to the 12th cusp.
using ChartPositions = std::array<ObjectPosition, object::kLastCusp + 1>;

// The points a house calculation gives, all in degrees of longitude.
struct HousePoints {
  double ascendant = 0;
  double midheaven = 0;
  double vertex = 0;
  double east_point = 0;
  // Degrees per day; unlike the other points, the Vertex goes backwards at
  // some moments and places, and Astrolog marks it so.
  double vertex_speed = 0;
};

struct PositionRules {
  bool true_nodes = false;           // else mean nodes and mean Lilith
  bool fortune_checks_night = true;  // else the day formula always
};

/// True for the objects the engine can place: Earth (opposite the Sun), Sun
/// to East Point and the four angles (Ascendant, Nadir, Descendant,
/// Midheaven).
bool is_computed_object(int object);

/// Julian day number (UT) of a date and hours of Universal Time, hours may
/// run past 24 or below 0; Julian calendar before 15 October 1582.
double julian_day_ut(int year, int month, int day, double hours);

/// The version of the Swiss Ephemeris linked in, such as "2.10.03".
std::string ephemeris_library_version();

class Ephemeris {
 public:
  Ephemeris();
  ~Ephemeris();
  Ephemeris(const Ephemeris&) = delete;
  Ephemeris& operator=(const Ephemeris&) = delete;

  /// An object with an orbit: Sun to Lilith. Throws EngineError for
  /// others or when the library fails.
  ObjectPosition orbiting(int object, double jd_ut, const PositionRules& rules) const;

  /// Angles of a moment and place; longitude west positive. The Vertex's
  /// speed, which costs two more house calculations, only when asked for.
  HousePoints houses(double jd_ut, double longitude_west, double latitude,
                     bool vertex_speed = false) const;

  /// Every object in `wanted` at a moment and place; the others stay zero.
  /// Without `missing`, an object the library cannot place throws
  /// EngineError. With it, such an object stays at 0 degrees without
  /// motion, as Astrolog leaves it, and the library's message for the first
  /// one goes to an empty `*missing`.
  ChartPositions chart(double jd_ut, double longitude_west, double latitude,
                       const PositionRules& rules,
                       const std::array<bool, object::kLastCusp + 1>& wanted,
                       std::string* missing = nullptr) const;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_EPHEMERIS_H_
