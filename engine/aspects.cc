/*
 * Keeps one row of facts per aspect (code, angle in degrees, default orb and default weight) in
 * aspect number order. Every lookup goes through facts(), which maps a number from 1 to
 * kAspectKinds to its row. parse_aspect turns user text into that number, reading it either as
 * digits or as a code compared without regard to case.
 */
#include "aspects.h"

#include <cctype>

namespace transit_engine {
namespace {

struct AspectFacts {
  const char* code;
  double angle;
  double orb;
  double weight;
};

// The septile and undecile angles are fractions of the circle with no exact decimal form, so they
// are computed.
constexpr double kSeventh = 360.0 / 7;
constexpr double kEleventh = 360.0 / 11;

const AspectFacts kFacts[kAspectKinds] = {
    {"Con", 0, 7, 1.0},          {"Opp", 180, 7, 0.8},
    {"Squ", 90, 7, 0.8},         {"Tri", 120, 7, 0.6},
    {"Sex", 60, 6, 0.6},         {"Inc", 150, 3, 0.4},
    {"SSx", 30, 3, 0.4},         {"SSq", 45, 3, 0.2},
    {"Ses", 135, 3, 0.2},        {"Qui", 72, 2, 0.2},
    {"BQn", 144, 2, 0.2},        {"SQn", 36, 1, 0.1},
    {"Sep", kSeventh, 1, 0.1},   {"Nov", 40, 1, 0.1},
    {"BNv", 80, 1, 0.1},         {"BSp", 2 * kSeventh, 1, 0.1},
    {"TSp", 3 * kSeventh, 1, 0.1}, {"QNv", 160, 1, 0.1},
    {"TDc", 108, 0.5, 0.05},     {"Un1", kEleventh, 0.5, 0.05},
    {"Un2", 2 * kEleventh, 0.5, 0.05}, {"Un3", 3 * kEleventh, 0.5, 0.05},
    {"Un4", 4 * kEleventh, 0.5, 0.05}, {"Un5", 5 * kEleventh, 0.5, 0.05},
};

const AspectFacts& facts(int aspect) {
  static const AspectFacts kNone = {"?", 0, 0, 0};
  // A number outside 1 to kAspectKinds gets a row with code "?" and zeros, so the table is never
  // indexed past its end.
  if (aspect < 1 || aspect > kAspectKinds) return kNone;
  return kFacts[aspect - 1];
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const char* aspect_code(int aspect) { return facts(aspect).code; }
double aspect_angle(int aspect) { return facts(aspect).angle; }
double default_aspect_orb(int aspect) { return facts(aspect).orb; }
double default_aspect_weight(int aspect) { return facts(aspect).weight; }

std::optional<int> parse_aspect(const std::string& text) {
  if (!text.empty() && text.size() <= 2 &&
      text.find_first_not_of("0123456789") == std::string::npos) {
    int number = std::stoi(text);
    if (number >= 1 && number <= kAspectKinds) return number;
    return std::nullopt;
  }
  for (int i = 1; i <= kAspectKinds; ++i)
    if (lower(text) == lower(aspect_code(i))) return i;
  return std::nullopt;
}

}  // namespace transit_engine
