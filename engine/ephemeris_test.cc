#include "ephemeris.h"

#include <cmath>

#include <gtest/gtest.h>
#include <libnova/libnova.h>
#include <swephexp.h>

namespace {

// libnova is a separate implementation (VSOP87 and Meeus' Pluto) that the
// Swiss Ephemeris positions are checked against. Its planets come referred
// to the mean equinox of J2000 without aberration, so they are brought to
// the true equinox of date, as astrological positions are, first.
double libnova_longitude(Body body, double jd_tt) {
  ln_equ_posn j2000{};
  switch (body) {
    case Body::kSun: ln_get_solar_equ_coords(jd_tt, &j2000); break;
    case Body::kMercury: ln_get_mercury_equ_coords(jd_tt, &j2000); break;
    case Body::kVenus: ln_get_venus_equ_coords(jd_tt, &j2000); break;
    case Body::kMars: ln_get_mars_equ_coords(jd_tt, &j2000); break;
    case Body::kJupiter: ln_get_jupiter_equ_coords(jd_tt, &j2000); break;
    case Body::kSaturn: ln_get_saturn_equ_coords(jd_tt, &j2000); break;
    case Body::kUranus: ln_get_uranus_equ_coords(jd_tt, &j2000); break;
    case Body::kNeptune: ln_get_neptune_equ_coords(jd_tt, &j2000); break;
    case Body::kPluto: ln_get_pluto_equ_coords(jd_tt, &j2000); break;
    default: ADD_FAILURE() << body_name(body) << " is not compared"; return 0;
  }
  ln_equ_posn aberrated{}, of_date{};
  ln_get_equ_aber(&j2000, jd_tt, &aberrated);
  ln_get_equ_prec2(&aberrated, JD2000, jd_tt, &of_date);
  ln_lnlat_posn ecliptic{};
  ln_get_ecl_from_equ(&of_date, jd_tt, &ecliptic);
  // libnova's Sun already holds the nutation in longitude; its planets not.
  if (body == Body::kSun) return ecliptic.lng;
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
    for (Body body : kTransitingBodies) {
      double ours = ephemeris.planet(body, jd_ut).longitude;
      double theirs = libnova_longitude(body, jd_tt);
      EXPECT_LT(angular_gap(ours, theirs), 0.01)
          << body_name(body) << " on " << day[0] << "-" << day[1] << "-" << day[2]
          << ": ours " << ours << ", libnova " << theirs;
    }
  }
}

TEST(Ephemeris, SpeedsAndRetrograde) {
  Ephemeris ephemeris;
  double jd = julian_day_ut(2027, 1, 1, 0);
  BodyPosition sun = ephemeris.planet(Body::kSun, jd);
  EXPECT_NEAR(sun.speed, 1.019, 0.01) << "Sun speed early January";
  BodyPosition moon = ephemeris.planet(Body::kMoon, jd);
  EXPECT_GT(moon.speed, 11.0) << "Moon speed";
  // Speed is the change in longitude over a day.
  double later = ephemeris.planet(Body::kMars, jd + 0.01).longitude;
  EXPECT_NEAR((later - ephemeris.planet(Body::kMars, jd).longitude) / 0.01,
              ephemeris.planet(Body::kMars, jd).speed, 1e-3)
      << "Mars speed";
  EXPECT_THROW(ephemeris.planet(Body::kAscendant, jd), EphemerisError);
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
  BodyPosition our_asc = ephemeris.angle(Body::kAscendant, jd_ut, longitude_west, latitude);
  BodyPosition our_mc = ephemeris.angle(Body::kMidheaven, jd_ut, longitude_west, latitude);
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

TEST(Ephemeris, PositionsMatchSingleCalls) {
  Ephemeris ephemeris;
  const double jd = julian_day_ut(1988, 3, 14, 6.75);
  std::vector<BodyPosition> all = ephemeris.positions(
      {Body::kMidheaven, Body::kSun, Body::kAscendant, Body::kMoon}, jd, -16.37, 48.2);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].longitude, ephemeris.angle(Body::kMidheaven, jd, -16.37, 48.2).longitude) << "Midheaven";
  EXPECT_EQ(all[1].longitude, ephemeris.planet(Body::kSun, jd).longitude) << "Sun";
  EXPECT_EQ(all[2].longitude, ephemeris.angle(Body::kAscendant, jd, -16.37, 48.2).longitude) << "Ascendant";
  EXPECT_EQ(all[3].body, Body::kMoon) << "order kept";
  EXPECT_THROW(ephemeris.angle(Body::kSun, jd, 0, 0), EphemerisError);
}

}  // namespace
