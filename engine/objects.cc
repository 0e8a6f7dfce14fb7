#include "objects.h"

#include <cctype>
#include <cmath>

namespace transit_engine {
namespace {

const char* const kNames[object::kLastCusp + 1] = {
    "Earth",      "Sun",       "Moon",      "Mercury",    "Venus",
    "Mars",       "Jupiter",   "Saturn",    "Uranus",     "Neptune",
    "Pluto",      "Chiron",    "Ceres",     "Pallas",     "Juno",
    "Vesta",      "North Node", "South Node", "Lilith",   "Fortune",
    "Vertex",     "East Point", "Ascendant", "2nd Cusp",  "3rd Cusp",
    "Nadir",      "5th Cusp",  "6th Cusp",  "Descendant", "8th Cusp",
    "9th Cusp",   "Midheaven", "11th Cusp", "12th Cusp"};

// Whether `name`, in lower case, begins with `word` (in lower case already):
// the lists of every run name objects, so no copy of each name is made.
bool starts_with_lower(const char* name, const std::string& word) {
  for (char w : word) {
    if (*name == '\0' ||
        static_cast<char>(std::tolower(static_cast<unsigned char>(*name))) != w)
      return false;
    ++name;
  }
  return true;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

const char* object_name(int object) {
  if (object < 0 || object > object::kLastCusp) return "?";
  return kNames[object];
}

std::optional<int> parse_object(const std::string& text) {
  if (all_digits(text)) {
    if (text.size() > 3) return std::nullopt;
    int number = std::stoi(text);
    if (number >= kObjectSlots) return std::nullopt;
    return number;
  }
  std::string word = lower(text);
  // The usual short names of the two angles.
  if (word == "mc") return object::kMidheaven;
  if (word == "ic") return object::kNadir;
  if (word.size() < 3) return std::nullopt;
  for (int i = 0; i <= object::kLastCusp; ++i) {
    if (starts_with_lower(kNames[i], word)) return i;
  }
  // Astrolog also knows the North Node as "Node" ("Nod" in its lists).
  if (std::string("node").compare(0, word.size(), word) == 0) return object::kNorthNode;
  return std::nullopt;
}

bool is_house_point(int object) { return object >= object::kFortune; }

double normalize_degrees(double degrees) {
  double folded = std::fmod(degrees, 360.0);
  if (folded < 0) folded += 360.0;
  // fmod of a tiny negative number plus 360 can round up to exactly 360.
  return folded >= 360.0 ? 0.0 : folded;
}

const char* sign_abbreviation(double longitude) {
  static const char* const kSigns[12] = {"Ari", "Tau", "Gem", "Can",
                                         "Leo", "Vir", "Lib", "Sco",
                                         "Sag", "Cap", "Aqu", "Pis"};
  int index = static_cast<int>(normalize_degrees(longitude) / 30.0);
  return kSigns[index > 11 ? 11 : index];
}

}  // namespace transit_engine
