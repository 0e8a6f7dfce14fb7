#include "ephemeris.h"

#include <optional>
#include <string>

#include <swephexp.h>

namespace {

int swe_body(Body body) {
  switch (body) {
    case Body::kSun: return SE_SUN;
    case Body::kMoon: return SE_MOON;
    case Body::kMercury: return SE_MERCURY;
    case Body::kVenus: return SE_VENUS;
    case Body::kMars: return SE_MARS;
    case Body::kJupiter: return SE_JUPITER;
    case Body::kSaturn: return SE_SATURN;
    case Body::kUranus: return SE_URANUS;
    case Body::kNeptune: return SE_NEPTUNE;
    case Body::kPluto: return SE_PLUTO;
    case Body::kAscendant:
    case Body::kMidheaven: break;
  }
  return -1;
}

}  // namespace

double julian_day_ut(int year, int month, int day, double hours) {
  return swe_julday(year, month, day, hours, SE_GREG_CAL);
}

Ephemeris::Ephemeris() {
  // A null path lets the library honour SE_EPHE_PATH, then its default.
  swe_set_ephe_path(nullptr);
}

Ephemeris::~Ephemeris() { swe_close(); }

BodyPosition Ephemeris::planet(Body body, double jd_ut) const {
  int id = swe_body(body);
  if (id < 0) throw EphemerisError(std::string(body_name(body)) + " is no planet");
  double values[6] = {};
  char message[AS_MAXCH] = "";
  if (swe_calc_ut(jd_ut, id, SEFLG_SWIEPH | SEFLG_SPEED, values, message) < 0)
    throw EphemerisError(std::string("ephemeris: ") + body_name(body) + ": " + message);
  return {body, values[0], values[3]};
}

namespace {

struct Angles {
  double ascendant;
  double midheaven;
};

Angles compute_angles(double jd_ut, double longitude_west, double latitude) {
  double cusps[13] = {};
  double angles[10] = {};
  // Equal houses: the Ascendant and Midheaven do not depend on the house
  // system, and this one also works inside the polar circles.
  swe_houses(jd_ut, latitude, -longitude_west, 'E', cusps, angles);
  return {angles[SE_ASC], angles[SE_MC]};
}

bool is_angle(Body body) {
  return body == Body::kAscendant || body == Body::kMidheaven;
}

BodyPosition angle_position(Body body, const Angles& angles) {
  return {body, body == Body::kAscendant ? angles.ascendant : angles.midheaven, 0};
}

}  // namespace

BodyPosition Ephemeris::angle(Body body, double jd_ut, double longitude_west,
                              double latitude) const {
  if (!is_angle(body))
    throw EphemerisError(std::string(body_name(body)) + " is no angle");
  return angle_position(body, compute_angles(jd_ut, longitude_west, latitude));
}

std::vector<BodyPosition> Ephemeris::positions(const std::vector<Body>& bodies,
                                               double jd_ut,
                                               double longitude_west,
                                               double latitude) const {
  std::vector<BodyPosition> result;
  // One house calculation gives both angles, and it is not cheap.
  std::optional<Angles> angles;
  for (Body body : bodies) {
    if (is_angle(body)) {
      if (!angles) angles = compute_angles(jd_ut, longitude_west, latitude);
      result.push_back(angle_position(body, *angles));
    } else {
      result.push_back(planet(body, jd_ut));
    }
  }
  return result;
}
