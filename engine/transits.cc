#include "transits.h"

#include <algorithm>
#include <cmath>

#include "bodies.h"

namespace {

// Signed difference a - b folded into (-180, 180].
double signed_difference(double a, double b) {
  double d = normalize_degrees(a - b);
  return d > 180.0 ? d - 360.0 : d;
}

int sign_of(double x) { return (x > 0) - (x < 0); }

// The orb shrinks when the separation moves toward the aspect's angle. The
// natal point stands still, so the rate comes from the transit's speed alone.
bool is_applying(double difference, double separation, double angle,
                 double speed) {
  double separation_rate = sign_of(difference) * speed;
  double orb_rate = sign_of(separation - angle) * separation_rate;
  return orb_rate < 0;
}

}  // namespace

double allowed_orb(const AspectSettings& settings, Aspect aspect,
                   Body transiting, Body natal) {
  double orb = settings.base_orb(aspect);
  if (is_light(transiting) || is_light(natal)) orb += 1.0;
  return orb;
}

double transit_power(Body transiting, Aspect aspect, Body natal, double orb,
                     double max_orb) {
  double closeness = max_orb > 0 ? 1.0 - orb / max_orb : 1.0;
  return transit_weight(transiting) * natal_weight(natal) / 4.0 *
         aspect_weight(aspect) * closeness;
}

std::vector<Transit> find_transits(const std::vector<BodyPosition>& transiting,
                                   const std::vector<BodyPosition>& natal,
                                   const AspectSettings& settings) {
  std::vector<Transit> found;
  for (const BodyPosition& moving : transiting) {
    for (const BodyPosition& fixed : natal) {
      double difference = signed_difference(moving.longitude, fixed.longitude);
      double separation = std::fabs(difference);
      for (int i = 0; i < kAspectCount; ++i) {
        Aspect aspect = static_cast<Aspect>(i);
        if (!settings.enabled(aspect)) continue;
        double angle = aspect_angle(aspect);
        double orb = std::fabs(separation - angle);
        double max_orb = allowed_orb(settings, aspect, moving.body, fixed.body);
        if (orb > max_orb) continue;
        found.push_back(
            {moving, aspect, fixed, orb,
             is_applying(difference, separation, angle, moving.speed),
             transit_power(moving.body, aspect, fixed.body, orb, max_orb)});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Transit& a, const Transit& b) {
                     return a.power > b.power;
                   });
  return found;
}
