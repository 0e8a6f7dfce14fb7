#include "ephemeris.h"

#include <cmath>

#include <gtest/gtest.h>
#include <libnova/libnova.h>
#include <swephexp.h>

namespace transit_engine {
namespace {

// libnova is a separate implementation (VSOP87 and Meeus' Pluto) that the
// Swiss Ephemeris positions are checked against. Its planets come referred
// to the mean equinox of J2000 without aberration, so they are brought to
// the true equinox of date, as astrological positions are, first.
double libnova_longitude(int body, double jd_tt) {
  ln_equ_posn j2000{};
  switch (body) {
    case object::kSun: ln_get_solar_equ_coords(jd_tt, &j2000); break;
    case object::kMercury: ln_get_mercury_equ_coords(jd_tt, &j2000); break;
    case 4: ln_get_venus_equ_coords(jd_tt, &j2000); break;
    case 5: ln_get_mars_equ_coords(jd_tt, &j2000); break;
    case 6: ln_get_jupiter_equ_coords(jd_tt, &j2000); break;
    case 7: ln_get_saturn_equ_coords(jd_tt, &j2000); break;
    case 8: ln_get_uranus_equ_coords(jd_tt, &j2000); break;
    case 9: ln_get_neptune_equ_coords(jd_tt, &j2000); break;
    case object::kPluto: ln_get_pluto_equ_coords(jd_tt, &j2000); break;
    default: ADD_FAILURE() << object_name(body) << " is not compared"; return 0;
  }
  ln_equ_posn aberrated{}, of_date{};
  ln_get_equ_aber(&j2000, jd_tt, &aberrated);
  ln_get_equ_prec2(&aberrated, JD2000, jd_tt, &of_date);
  ln_lnlat_posn ecliptic{};
  ln_get_ecl_from_equ(&of_date, jd_tt, &ecliptic);
  // libnova's Sun already holds the nutation in longitude; its planets not.
  if (body == object::kSun) return ecliptic.lng;
  ln_nutation nutation{};
  ln_get_nutation(jd_tt, &nutation);
  return ecliptic.lng + nutation.longitude;
}

double angular_gap(double a, double b) {
  double d = std::fabs(normalize_degrees(a - b));
  return d > 180 ? 360 - d : d;
}

TEST(Ephemeris, PlanetsAgreeWithLibnova) {
  const double kDays[][3] = {{1900, 1, 1}, {1935, 6, 15}, {1977, 7, 13}, {2000, 1, 1},
                             {2027, 3, 20}, {2060, 11, 2}, {2099, 12, 31}};
  Ephemeris ephemeris;
  for (const auto& day : kDays) {
    double jd_ut = julian_day_ut(static_cast<int>(day[0]), static_cast<int>(day[1]),
                                 static_cast<int>(day[2]), 0);
    double jd_tt = jd_ut + swe_deltat(jd_ut);
    for (int body = object::kSun; body <= object::kPluto; ++body) {
      if (body == object::kMoon) continue;
      double ours = ephemeris.orbiting(body, jd_ut, PositionRules()).longitude;
      double theirs = libnova_longitude(body, jd_tt);
      EXPECT_LT(angular_gap(ours, theirs), 0.01)
          << object_name(body) << " on " << day[0] << "-" << day[1] << "-" << day[2]
          << ": ours " << ours << ", libnova " << theirs;
    }
  }
}

TEST(Ephemeris, SpeedsAndRetrograde) {
  Ephemeris ephemeris;
  double jd = julian_day_ut(2027, 1, 1, 0);
  const PositionRules rules;
  ObjectPosition sun = ephemeris.orbiting(object::kSun, jd, rules);
  EXPECT_NEAR(sun.speed, 1.019, 0.01) << "Sun speed early January";
  ObjectPosition moon = ephemeris.orbiting(object::kMoon, jd, rules);
  EXPECT_GT(moon.speed, 11.0) << "Moon speed";
  // Speed is the change in longitude over a day.
  double later = ephemeris.orbiting(5, jd + 0.01, rules).longitude;
  EXPECT_NEAR((later - ephemeris.orbiting(5, jd, rules).longitude) / 0.01,
              ephemeris.orbiting(5, jd, rules).speed, 1e-3)
      << "Mars speed";
  EXPECT_THROW(ephemeris.orbiting(object::kAscendant, jd, rules), EngineError);
  EXPECT_LT(ephemeris.orbiting(object::kNorthNode, jd, rules).speed, 0) << "mean node";
}

// Ascendant and Midheaven from sidereal time and obliquity (libnova), by the
// spherical-astronomy formulas, for 12 Jul 1977 18:23 PDT at 122W20 47N36.
TEST(Ephemeris, AnglesAgreeWithSiderealTimeFormulas) {
  const double jd_ut = julian_day_ut(1977, 7, 13, 1 + 23 / 60.0);
  const double longitude_west = 122 + 20 / 60.0, latitude = 47.6;
  ln_nutation nutation{};
  ln_get_nutation(jd_ut + swe_deltat(jd_ut), &nutation);
  const double obliquity = (nutation.ecliptic + nutation.obliquity) * M_PI / 180;
  const double ramc = normalize_degrees(ln_get_apparent_sidereal_time(jd_ut) * 15 -
                                        longitude_west) * M_PI / 180;
  const double phi = latitude * M_PI / 180;
  double mc = normalize_degrees(std::atan2(std::sin(ramc), std::cos(ramc) * std::cos(obliquity)) *
                                180 / M_PI);
  double asc = normalize_degrees(
      std::atan2(std::cos(ramc), -(std::sin(ramc) * std::cos(obliquity) +
                                   std::tan(phi) * std::sin(obliquity))) * 180 / M_PI);
  Ephemeris ephemeris;
  HousePoints points = ephemeris.houses(jd_ut, longitude_west, latitude);
  ObjectPosition our_asc{points.ascendant, 0}, our_mc{points.midheaven, 0};
  EXPECT_LT(angular_gap(our_asc.longitude, asc), 0.01) << "Ascendant " << our_asc.longitude << " vs " << asc;
  EXPECT_LT(angular_gap(our_mc.longitude, mc), 0.01) << "Midheaven " << our_mc.longitude << " vs " << mc;
  // A July evening birth: the Sun (Cancer) about to set in the west, so the
  // Midheaven is early Libra and Sagittarius rises.
  EXPECT_NEAR(our_mc.longitude, 190.05, 0.01) << "Midheaven";
  EXPECT_NEAR(our_asc.longitude, 253.71, 0.01) << "Ascendant";
  EXPECT_STREQ(sign_abbreviation(our_asc.longitude), "Sag") << our_asc.longitude;
  EXPECT_STREQ(sign_abbreviation(our_mc.longitude), "Lib") << our_mc.longitude;
}

}  // namespace

namespace {

// Astrolog 7.80's own chart listing of the demo chart (Mar 14 1988 7:45am,
// zone 1 E, 16E22 48N12), to the second, pasted from a real run:
//   Chir: 23Gem15'51"  Nort: 23Pis17'15" R  Lili: 23Leo16'50"
//   Fort: 15Pis56'52"  Vert: 15Lib28'10"    East: 21Ari20'33"
//   Asce:  8Tau52'11"  Midh: 18Cap12'21"    Pall:  4Aqu53'43"
TEST(Ephemeris, ChartPointsAsAstrologPlacesThem) {
  Ephemeris ephemeris;
  std::array<bool, object::kLastCusp + 1> wanted{};
  wanted.fill(true);
  wanted[object::kEarth] = false;
  ChartPositions chart = ephemeris.chart(julian_day_ut(1988, 3, 14, 6.75), -(16 + 22 / 60.0),
                                         48.2, PositionRules(), wanted);
  struct Case {
    int object;
    double degrees;
  } cases[] = {
      {object::kChiron, 60 + 23 + 15 / 60.0 + 51 / 3600.0},
      {object::kNorthNode, 330 + 23 + 17 / 60.0 + 15 / 3600.0},
      {object::kSouthNode, 150 + 23 + 17 / 60.0 + 15 / 3600.0},
      {object::kLilith, 120 + 23 + 16 / 60.0 + 50 / 3600.0},
      {object::kFortune, 330 + 15 + 56 / 60.0 + 52 / 3600.0},
      {object::kVertex, 180 + 15 + 28 / 60.0 + 10 / 3600.0},
      {object::kEastPoint, 21 + 20 / 60.0 + 33 / 3600.0},
      {object::kAscendant, 30 + 8 + 52 / 60.0 + 11 / 3600.0},
      {object::kMidheaven, 270 + 18 + 12 / 60.0 + 21 / 3600.0},
      {object::kCeres + 1, 300 + 4 + 53 / 60.0 + 43 / 3600.0},
  };
  for (const Case& c : cases)
    EXPECT_LT(angular_gap(chart[c.object].longitude, c.degrees), 1.5 / 3600) << object_name(c.object);
  EXPECT_LT(chart[object::kNorthNode].speed, 0) << "North Node retrograde";
}

// Astrolog's chart listing with Earth on (astrolog -i chart.dat -R 0 -b0 -v):
//   Eart: 23Vir54'26"   + 0:00'00" ... +0.9970476
//   Sun : 23Pis54'26"   - 0:00'00" ... +0.9970476
// The Earth is placed also when the Sun itself is not wanted.
TEST(Ephemeris, EarthOppositeTheSun) {
  Ephemeris ephemeris;
  const double jd = julian_day_ut(1988, 3, 14, 6.75);
  for (bool sun_wanted : {true, false}) {
    std::array<bool, object::kLastCusp + 1> wanted{};
    wanted[object::kEarth] = true;
    wanted[object::kSun] = sun_wanted;
    ChartPositions chart = ephemeris.chart(jd, -(16 + 22 / 60.0), 48.2, PositionRules(), wanted);
    ObjectPosition sun = ephemeris.orbiting(object::kSun, jd, PositionRules());
    EXPECT_LT(angular_gap(chart[object::kEarth].longitude, 150 + 23 + 54 / 60.0 + 26 / 3600.0),
              1.5 / 3600)
        << "Sun wanted: " << sun_wanted;
    EXPECT_EQ(chart[object::kEarth].longitude, normalize_degrees(sun.longitude + 180))
        << "Sun wanted: " << sun_wanted;
    EXPECT_EQ(chart[object::kEarth].speed, sun.speed) << "Sun wanted: " << sun_wanted;
  }
}

}  // namespace
}  // namespace transit_engine
