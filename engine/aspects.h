// The five major aspects, their angles, default orbs and weights, and the
// user's choice of which aspects count and with what orb (-A and -Ao).
#ifndef TRANSIT_ENGINE_ASPECTS_H_
#define TRANSIT_ENGINE_ASPECTS_H_

#include <array>
#include <optional>
#include <string>

// In the order -A counts them: "-A 3" keeps Con, Opp and Squ.
enum class Aspect { kCon, kOpp, kSqu, kTri, kSex };

constexpr int kAspectCount = 5;

/// Three-letter code, e.g. "Squ".
const char* aspect_code(Aspect aspect);
/// Exact angle in degrees.
double aspect_angle(Aspect aspect);
/// Factor in the power formula.
double aspect_weight(Aspect aspect);

/// "1".."5" or a code such as "Tri" (case-insensitive).
std::optional<Aspect> parse_aspect(const std::string& text);

/// Which aspects are looked for and with what base orb. The orb a transit
/// gets is the base orb, plus one degree when a light takes part.
struct AspectSettings {
  int count = kAspectCount;
  // A negative orb switches the aspect off.
  std::array<double, kAspectCount> orbs = {7, 7, 7, 7, 6};

  bool enabled(Aspect aspect) const;
  double base_orb(Aspect aspect) const;
};

#endif  // TRANSIT_ENGINE_ASPECTS_H_
