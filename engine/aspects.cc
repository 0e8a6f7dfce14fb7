#include "aspects.h"

#include <cctype>

namespace {

struct AspectFacts {
  const char* code;
  double angle;
  double weight;
};

AspectFacts facts(Aspect aspect) {
  switch (aspect) {
    case Aspect::kCon: return {"Con", 0, 1.0};
    case Aspect::kOpp: return {"Opp", 180, 0.8};
    case Aspect::kSqu: return {"Squ", 90, 0.8};
    case Aspect::kTri: return {"Tri", 120, 0.6};
    case Aspect::kSex: return {"Sex", 60, 0.6};
  }
  return {"?", 0, 0};
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const char* aspect_code(Aspect aspect) { return facts(aspect).code; }
double aspect_angle(Aspect aspect) { return facts(aspect).angle; }
double aspect_weight(Aspect aspect) { return facts(aspect).weight; }

std::optional<Aspect> parse_aspect(const std::string& text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '5')
    return static_cast<Aspect>(text[0] - '1');
  for (int i = 0; i < kAspectCount; ++i) {
    Aspect aspect = static_cast<Aspect>(i);
    if (lower(text) == lower(aspect_code(aspect))) return aspect;
  }
  return std::nullopt;
}

bool AspectSettings::enabled(Aspect aspect) const {
  int index = static_cast<int>(aspect);
  return index < count && orbs[index] >= 0;
}

double AspectSettings::base_orb(Aspect aspect) const {
  return orbs[static_cast<int>(aspect)];
}
