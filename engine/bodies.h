// The bodies and points the engine knows: the transiting planets, the natal
// points, their names and weights in the power formula, and the zodiac sign
// a longitude falls in.
//
// Weights follow the usual convention for ranking transits: slow outer
// planets and the personal points (Sun, Moon, angles) count for more.
#ifndef TRANSIT_ENGINE_BODIES_H_
#define TRANSIT_ENGINE_BODIES_H_

#include <array>

enum class Body {
  kSun,
  kMoon,
  kMercury,
  kVenus,
  kMars,
  kJupiter,
  kSaturn,
  kUranus,
  kNeptune,
  kPluto,
  kAscendant,
  kMidheaven,
};

// The transiting Moon is left out: the tool reading our listing has no key
// for it.
constexpr std::array<Body, 9> kTransitingBodies = {
    Body::kSun,     Body::kMercury, Body::kVenus,
    Body::kMars,    Body::kJupiter, Body::kSaturn,
    Body::kUranus,  Body::kNeptune, Body::kPluto};

constexpr std::array<Body, 12> kNatalPoints = {
    Body::kSun,     Body::kMoon,    Body::kMercury,   Body::kVenus,
    Body::kMars,    Body::kJupiter, Body::kSaturn,    Body::kUranus,
    Body::kNeptune, Body::kPluto,   Body::kAscendant, Body::kMidheaven};

/// Full English name, e.g. "Midheaven".
const char* body_name(Body body);

/// Weight of the body as the moving partner; 0 for points that never transit.
double transit_weight(Body body);

/// Weight of the body as the natal partner.
double natal_weight(Body body);

/// True for the lights, whose aspects get one degree more orb.
bool is_light(Body body);

/// Three-letter sign ("Ari" .. "Pis") of an ecliptic longitude in degrees;
/// any real value is folded into [0, 360) first.
const char* sign_abbreviation(double longitude);

/// Folds an angle in degrees into [0, 360).
double normalize_degrees(double degrees);

#endif  // TRANSIT_ENGINE_BODIES_H_
