// The aspects Astrolog knows, in the order it tries them: the five major
// ones (Con, Opp, Squ, Tri, Sex), then the minor and obscure ones up to the
// quintuple undecile, 24 in all. Each has its angle, and a default orb and
// weight that settings files may change.
#ifndef TRANSIT_ENGINE_ASPECTS_H_
#define TRANSIT_ENGINE_ASPECTS_H_

#include <optional>
#include <string>

namespace transit_engine {

// Aspects are numbered 1..kAspectKinds, as on the command line.
constexpr int kAspectKinds = 24;

/// Three-letter code, e.g. "Squ" for 3.
const char* aspect_code(int aspect);
/// Exact angle in degrees.
double aspect_angle(int aspect);
/// Orb before any settings file.
double default_aspect_orb(int aspect);
/// Factor in the power formula before any settings file.
double default_aspect_weight(int aspect);

/// "1".."24" or a code such as "Tri" (any case).
std::optional<int> parse_aspect(const std::string& text);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_ASPECTS_H_
