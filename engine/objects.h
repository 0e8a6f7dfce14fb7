// The objects a chart holds, numbered as Astrolog numbers them (0 Earth,
// 1 Sun ... 10 Pluto, 11 Chiron, 12-15 the four main asteroids, 16-17 the
// nodes, 18 Lilith, 19 Fortune, 20 Vertex, 21 East Point, 22-33 the house
// cusps), their names as the listing writes them, and the zodiac signs.
//
// Switches and settings files address objects by these numbers, and reach
// beyond them (Uranians, dwarf planets, moons, stars up to 133): the engine
// keeps settings for every such slot so that a settings file can name them,
// but computes only the objects up to the 12th cusp.
#ifndef TRANSIT_ENGINE_OBJECTS_H_
#define TRANSIT_ENGINE_OBJECTS_H_

#include <optional>
#include <string>

namespace transit_engine {

// Slots a settings file may address, 0..133.
constexpr int kObjectSlots = 134;

namespace object {
constexpr int kEarth = 0;
constexpr int kSun = 1;
constexpr int kMoon = 2;
constexpr int kMercury = 3;
constexpr int kPluto = 10;
constexpr int kChiron = 11;
constexpr int kCeres = 12;
constexpr int kVesta = 15;
constexpr int kNorthNode = 16;
constexpr int kSouthNode = 17;
constexpr int kLilith = 18;
constexpr int kFortune = 19;
constexpr int kVertex = 20;
constexpr int kEastPoint = 21;
constexpr int kAscendant = 22;
constexpr int kNadir = 25;
constexpr int kDescendant = 28;
constexpr int kMidheaven = 31;
constexpr int kLastCusp = 33;
}  // namespace object

/// Full name as the listing writes it ("North Node", "Midheaven", "2nd
/// Cusp"); "?" beyond the 12th cusp.
const char* object_name(int object);

/// The object a switch value names: a number 0..133, or a name or the start
/// of one of three letters or more ("Moo", "moon", "Asc"), any case.
std::optional<int> parse_object(const std::string& text);

/// True for objects whose place comes from the houses rather than from an
/// orbit: Fortune, Vertex, East Point and the cusps. The listing always shows
/// them in round brackets.
bool is_house_point(int object);

/// Three-letter sign ("Ari" .. "Pis") of an ecliptic longitude in degrees;
/// any real value is folded into [0, 360) first.
const char* sign_abbreviation(double longitude);

/// Folds an angle in degrees into [0, 360).
double normalize_degrees(double degrees);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_OBJECTS_H_
