#include "ephemeris.h"

#include <optional>
#include <string>

#include <swephexp.h>

#include "chart_values.h"
#include "program_files.h"

namespace transit_engine {
namespace {

// Speed given to the points that turn with the Earth: they always move
// forward, about a circle a day.
constexpr double kHousePointSpeed = 360.0;

int swe_id(int object, const PositionRules& rules) {
  if (object >= object::kSun && object <= object::kPluto) return object - 1;
  switch (object) {
    case object::kChiron: return SE_CHIRON;
    case object::kCeres: return SE_CERES;
    case object::kCeres + 1: return SE_PALLAS;
    case object::kCeres + 2: return SE_JUNO;
    case object::kVesta: return SE_VESTA;
    case object::kNorthNode:
    case object::kSouthNode: return rules.true_nodes ? SE_TRUE_NODE : SE_MEAN_NODE;
    case object::kLilith: return rules.true_nodes ? SE_OSCU_APOG : SE_MEAN_APOG;
  }
  return -1;
}

// Fortune: Ascendant + Moon - Sun by day; by night, with the Sun below the
// horizon (in houses 1 to 6), Ascendant + Sun - Moon.
double fortune(double ascendant, double sun, double moon, bool checks_night) {
  bool night = checks_night && normalize_degrees(sun - ascendant) < 180;
  return normalize_degrees(night ? ascendant + sun - moon : ascendant + moon - sun);
}

// Terrestrial time of a moment as the library counts it for its files. Its
// own conversion takes the delta T of the ephemeris it fell back on where
// the files end, which puts the Moon arc seconds away from Astrolog's.
double terrestrial_time(double jd_ut) {
  return jd_ut + swe_deltat_ex(jd_ut, SEFLG_SWIEPH, nullptr);
}

// Nothing, with the library's message in `*unplaced`, for an object it
// cannot place: the message without the name of the object, as Astrolog
// shows it.
std::optional<ObjectPosition> place_orbiting(int object, double jd_ut,
                                             const PositionRules& rules,
                                             std::string* unplaced) {
  int id = swe_id(object, rules);
  if (id < 0) throw EngineError(std::string(object_name(object)) + " has no orbit");
  double values[6] = {};
  char message[AS_MAXCH] = "";
  if (swe_calc(terrestrial_time(jd_ut), id, SEFLG_SWIEPH | SEFLG_SPEED, values, message) < 0) {
    *unplaced = message;
    return std::nullopt;
  }
  double longitude = values[0] + (object == object::kSouthNode ? 180 : 0);
  return ObjectPosition{normalize_degrees(longitude), values[3]};
}

ObjectPosition moving_forward(double longitude) {
  return {normalize_degrees(longitude), kHousePointSpeed};
}

}  // namespace

bool is_computed_object(int object) {
  return (object >= object::kEarth && object <= object::kAscendant) ||
         object == object::kNadir || object == object::kDescendant ||
         object == object::kMidheaven;
}

double julian_day_ut(int year, int month, int day, double hours) {
  int calendar = is_julian_date(year, month, day) ? SE_JUL_CAL : SE_GREG_CAL;
  return swe_julday(year, month, day, hours, calendar);
}

std::string ephemeris_library_version() {
  char version[AS_MAXCH] = "";
  return swe_version(version);
}

Ephemeris::Ephemeris() {
  // A null path lets the library honour SE_EPHE_PATH, then its default.
  std::string folder = ephemeris_folder();
  swe_set_ephe_path(folder.empty() ? nullptr : folder.c_str());
}

Ephemeris::~Ephemeris() { swe_close(); }

ObjectPosition Ephemeris::orbiting(int object, double jd_ut,
                                   const PositionRules& rules) const {
  std::string unplaced;
  std::optional<ObjectPosition> placed = place_orbiting(object, jd_ut, rules, &unplaced);
  if (!placed)
    throw EngineError(std::string("ephemeris: ") + object_name(object) + ": " + unplaced);
  return *placed;
}

HousePoints Ephemeris::houses(double jd_ut, double longitude_west, double latitude,
                              bool vertex_speed) const {
  double cusps[13] = {};
  double points[10] = {};
  double cusp_speeds[13] = {};
  double point_speeds[10] = {};
  char message[AS_MAXCH] = "";
  // These points do not depend on the house system; equal houses also work
  // inside the polar circles.
  swe_houses_ex2(jd_ut, 0, latitude, -longitude_west, 'E', cusps, points,
                 vertex_speed ? cusp_speeds : nullptr, vertex_speed ? point_speeds : nullptr,
                 message);
  return {points[SE_ASC], points[SE_MC], points[SE_VERTEX], points[SE_EQUASC],
          point_speeds[SE_VERTEX]};
}

ChartPositions Ephemeris::chart(double jd_ut, double longitude_west, double latitude,
                                const PositionRules& rules,
                                const std::array<bool, object::kLastCusp + 1>& wanted,
                                std::string* missing) const {
  ChartPositions positions{};
  bool needs_houses = false;
  for (int i = object::kSun; i <= object::kLastCusp; ++i) {
    if (!wanted[i]) continue;
    if (i > object::kLilith) {
      needs_houses = true;
    } else if (!missing) {
      positions[i] = orbiting(i, jd_ut, rules);
    } else {
      std::string unplaced;
      std::optional<ObjectPosition> placed = place_orbiting(i, jd_ut, rules, &unplaced);
      if (placed) {
        positions[i] = *placed;
      } else if (missing->empty()) {
        *missing = unplaced;
      }
    }
  }
  if (wanted[object::kEarth]) {
    // Seen from the Earth, the Earth stands opposite the Sun and moves as
    // the Sun does, as Astrolog places it in a geocentric chart.
    ObjectPosition sun = wanted[object::kSun] ? positions[object::kSun]
                                              : orbiting(object::kSun, jd_ut, rules);
    positions[object::kEarth] = {normalize_degrees(sun.longitude + 180), sun.speed};
  }
  if (!needs_houses) return positions;
  HousePoints points = houses(jd_ut, longitude_west, latitude, wanted[object::kVertex]);
  positions[object::kAscendant] = moving_forward(points.ascendant);
  positions[object::kDescendant] = moving_forward(points.ascendant + 180);
  positions[object::kMidheaven] = moving_forward(points.midheaven);
  positions[object::kNadir] = moving_forward(points.midheaven + 180);
  positions[object::kVertex] = moving_forward(points.vertex);
  if (points.vertex_speed < 0) positions[object::kVertex].speed = points.vertex_speed;
  positions[object::kEastPoint] = moving_forward(points.east_point);
  if (wanted[object::kFortune]) {
    double sun = orbiting(object::kSun, jd_ut, rules).longitude;
    double moon = orbiting(object::kMoon, jd_ut, rules).longitude;
    positions[object::kFortune] =
        moving_forward(fortune(points.ascendant, sun, moon, rules.fortune_checks_night));
  }
  return positions;
}

}  // namespace transit_engine
