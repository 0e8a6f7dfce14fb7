#include "transits.h"

#include <algorithm>
#include <optional>
#include <cmath>

namespace transit_engine {
namespace {

// Signed difference a - b folded into (-180, 180].
double signed_difference(double a, double b) {
  double d = normalize_degrees(a - b);
  return d > 180.0 ? d - 360.0 : d;
}

int sign_of(double x) { return (x > 0) - (x < 0); }

// The shorter arc between two longitudes, 0..180, computed as Astrolog does:
// the last bits decide which of two transits of equal printed power, such as
// one to the Sun and one to the Earth opposite it, is listed first.
double separation(double a, double b) {
  double arc = std::fabs(a - b);
  return arc > 180.0 ? 360.0 - arc : arc;
}

bool aspect_on(const AspectSettings& aspects, int aspect) {
  return aspect <= aspects.count && !aspects.hidden[aspect] && aspects.orb[aspect] >= 0;
}

bool listed_anywhere(const ObjectSettings& objects, int object) {
  return !objects.natal_hidden[object] || !objects.transit_hidden[object];
}

// With smart cusps, a point listed together with its opposite point (the
// Sun and the Earth, the nodes, Ascendant and Descendant, Midheaven and
// Nadir) leaves to the other
// the aspects that would say the same: of two aspects whose angles add up to
// 180 (Con and Opp, Tri and Sex, Inc and SSx ...) only the first in aspect
// order is shown; the second point of each pair shows no Squ either.
bool has_earlier_complement(const AspectSettings& aspects, int aspect) {
  for (int other = 1; other < aspect; ++other) {
    if (aspect_on(aspects, other) &&
        std::fabs(aspect_angle(other) + aspect_angle(aspect) - 180) < 1e-9)
      return true;
  }
  return false;
}

bool smart_cusp_skips(const Settings& settings, int aspect, int object) {
  static const int kPairs[4][2] = {{object::kSun, object::kEarth},
                                   {object::kNorthNode, object::kSouthNode},
                                   {object::kAscendant, object::kDescendant},
                                   {object::kMidheaven, object::kNadir}};
  for (const auto& pair : kPairs) {
    bool first = object == pair[0], second = object == pair[1];
    if (!first && !second) continue;
    if (!listed_anywhere(settings.objects, pair[0]) ||
        !listed_anywhere(settings.objects, pair[1]))
      return false;
    if (has_earlier_complement(settings.aspects, aspect)) return true;
    return second && aspect_angle(aspect) == 90;
  }
  return false;
}

bool accepted(const Settings& settings, int aspect, int moving, int natal) {
  if (!settings.smart_cusps) return true;
  return !smart_cusp_skips(settings, aspect, moving) &&
         !smart_cusp_skips(settings, aspect, natal);
}

// The first aspect that fits the pair, or nothing.
std::optional<Transit> first_fit(const Settings& settings, int t, int n,
                                 const ObjectPosition& moving,
                                 const ObjectPosition& fixed) {
  double arc = separation(moving.longitude, fixed.longitude);
  const AspectSettings& aspects = settings.aspects;
  for (int aspect = 1; aspect <= aspects.count; ++aspect) {
    if (!aspect_on(aspects, aspect)) continue;
    double offset = arc - aspect_angle(aspect);
    double limit = max_orb(settings, aspect, t, n);
    // The orb first: most aspects fail it, and it is the cheaper test.
    if (!(std::fabs(offset) < limit) || !accepted(settings, aspect, t, n)) continue;
    double power = settings.objects.transit_weight[t] * settings.objects.natal_weight[n] /
                   4.0 * aspects.weight[aspect] * (1.0 - std::fabs(offset) / limit);
    return Transit{t, aspect, n, offset, power,
                   orb_word(settings.orb_word, moving, fixed, offset)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Transit> transit_of_pair(const Settings& settings, int transiting, int natal,
                                       const ObjectPosition& moving,
                                       const ObjectPosition& fixed) {
  return first_fit(settings, transiting, natal, moving, fixed);
}

double max_orb(const Settings& settings, int aspect, int a, int b) {
  const ObjectSettings& objects = settings.objects;
  double orb = std::min({settings.aspects.orb[aspect], objects.max_orb[a], objects.max_orb[b]});
  return orb + objects.orb_addition[a] + objects.orb_addition[b];
}

const char* orb_word(OrbWord kind, const ObjectPosition& moving,
                     const ObjectPosition& natal, double offset) {
  double difference = signed_difference(moving.longitude, natal.longitude);
  switch (kind) {
    case OrbWord::kSide:
      return offset < 0 ? "neg" : "pos";
    case OrbWord::kApproach:
      // The natal point stands still; the transit's own motion decides.
      return sign_of(offset) * sign_of(moving.speed) * sign_of(difference) < 0 ? "app" : "sep";
    case OrbWord::kWaxing:
      return sign_of(difference) * sign_of(moving.speed) < 0 ? "wan" : "wax";
  }
  return "?";
}

std::vector<Transit> find_transits(const ChartPositions& moving,
                                   const ChartPositions& natal,
                                   const Settings& settings) {
  std::vector<Transit> found;
  const ObjectSettings& objects = settings.objects;
  for (int t = 0; t <= object::kLastCusp; ++t) {
    if (objects.transit_hidden[t]) continue;
    for (int n = 0; n <= object::kLastCusp; ++n) {
      if (objects.natal_hidden[n]) continue;
      if (std::optional<Transit> transit = transit_of_pair(settings, t, n, moving[t], natal[n]))
        found.push_back(*transit);
    }
  }
  // Later pairs first among equals: sort the scan backwards, stably.
  std::reverse(found.begin(), found.end());
  std::stable_sort(found.begin(), found.end(),
                   [](const Transit& a, const Transit& b) { return a.power > b.power; });
  return found;
}

}  // namespace transit_engine
