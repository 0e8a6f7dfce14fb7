/*
 * Answers name and weight questions about each Body from one switch, and folds angles into [0,
 * 360) for sign lookups. facts() is the single source read by body_name, transit_weight and
 * natal_weight; a value outside the listed enumerators gets "?" and zero weights.
 */
#include "bodies.h"

#include <cmath>

namespace {

struct BodyFacts {
  const char* name;
  double transit_weight;
  double natal_weight;
};

BodyFacts facts(Body body) {
  switch (body) {
    case Body::kSun: return {"Sun", 10, 30};
    case Body::kMoon: return {"Moon", 0, 25};
    case Body::kMercury: return {"Mercury", 8, 10};
    case Body::kVenus: return {"Venus", 9, 10};
    case Body::kMars: return {"Mars", 20, 10};
    case Body::kJupiter: return {"Jupiter", 30, 10};
    case Body::kSaturn: return {"Saturn", 35, 10};
    case Body::kUranus: return {"Uranus", 40, 8};
    case Body::kNeptune: return {"Neptune", 45, 8};
    case Body::kPluto: return {"Pluto", 50, 8};
    case Body::kAscendant: return {"Ascendant", 0, 20};
    case Body::kMidheaven: return {"Midheaven", 0, 15};
  }
  return {"?", 0, 0};
}

}  // namespace

const char* body_name(Body body) { return facts(body).name; }
double transit_weight(Body body) { return facts(body).transit_weight; }
double natal_weight(Body body) { return facts(body).natal_weight; }
bool is_light(Body body) { return body == Body::kSun || body == Body::kMoon; }

double normalize_degrees(double degrees) {
  double folded = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its first argument, so -30 stays -30 and is moved up to 330.
  if (folded < 0) folded += 360.0;
  // fmod of a tiny negative number plus 360 can round up to exactly 360.
  return folded >= 360.0 ? 0.0 : folded;
}

const char* sign_abbreviation(double longitude) {
  static const char* const kSigns[12] = {"Ari", "Tau", "Gem", "Can",
                                         "Leo", "Vir", "Lib", "Sco",
                                         "Sag", "Cap", "Aqu", "Pis"};
  // Each sign spans 30 degrees; for example, 45 gives index 1, "Tau". The clamp keeps the index
  // within the table.
  int index = static_cast<int>(normalize_degrees(longitude) / 30.0);
  return kSigns[index > 11 ? 11 : index];
}
