// What a run of the engine works from, as the switches leave it: the
// settings that tune objects, aspects, orbs and weights; the default zone,
// daylight-saving setting and place; the natal chart; the transit moment;
// and where the listing goes.
//
// The starting state is Astrolog 7.80 as installed: its built-in tables with
// its stock settings file applied. Every switch then changes this state in
// the order it is read.
#ifndef TRANSIT_ENGINE_SETTINGS_H_
#define TRANSIT_ENGINE_SETTINGS_H_

#include <array>
#include <map>
#include <optional>
#include <string>

#include "aspects.h"
#include "objects.h"

namespace transit_engine {

// The daylight-saving value that asks for autodetection. Without a chart of
// "now" it counts as standard time.
constexpr double kDstAutodetect = 24;

struct CalendarDay {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A chart as entered: local clock time, daylight saving and zone (hours,
// west positive), and place (degrees, west and north positive).
struct ChartInfo {
  CalendarDay date;
  double time = 0;
  double dst = 0;
  double zone = 0;
  double longitude = 0;
  double latitude = 0;
};

// What is known about each object slot. A hidden object is left out of the
// listing: natal points and transiting bodies are hidden apart.
struct ObjectSettings {
  std::array<bool, kObjectSlots> natal_hidden{};
  std::array<bool, kObjectSlots> transit_hidden{};
  std::array<double, kObjectSlots> max_orb{};
  std::array<double, kObjectSlots> orb_addition{};
  std::array<double, kObjectSlots> natal_weight{};
  std::array<double, kObjectSlots> transit_weight{};
};

// Indexed by aspect number 1..kAspectKinds; slot 0 is unused.
struct AspectSettings {
  int count = 5;  // aspects 1..count are looked for
  std::array<bool, kAspectKinds + 1> hidden{};
  std::array<double, kAspectKinds + 1> orb{};  // negative: never looked for
  std::array<double, kAspectKinds + 1> weight{};
};

// How -Tp moves the chart: every object by the progressed moment
// (secondary progressions); every object by the solar arc (solar arc
// directions, _p0); or the bodies by the progressed moment and the points of
// the houses by the solar arc (_p1).
enum class ProgressionKind { kSecondary, kSolarArc, kSolarArcCusps };

// -pd: how many days of life one day after birth stands for (a year for
// secondary progressions); the solar arc is a degree for each such day.
// -pC: the houses progress that many times slower than the bodies.
struct ProgressionSettings {
  ProgressionKind kind = ProgressionKind::kSecondary;
  double rate = 365.24219;
  double cusp_factor = 1.0;
};

// The word before the orb: "pos"/"neg", "app"/"sep" or "wax"/"wan".
enum class OrbWord { kSide, kApproach, kWaxing };

struct Settings {
  ObjectSettings objects;
  AspectSettings aspects;
  bool smart_cusps = true;
  bool true_nodes = false;
  bool fortune_checks_night = true;
  OrbWord orb_word = OrbWord::kSide;
  ProgressionSettings progression;
  double default_zone = 8;
  double default_dst = kDstAutodetect;
  double default_longitude = 0;
  double default_latitude = 0;
};

// The whole request of one run.
struct RunRequest {
  Settings settings;
  std::optional<ChartInfo> natal;
  std::string name;
  std::string place;
  bool transit_listing = false;  // -T is a switch that toggles
  bool progressed = false;       // the last of -T and -Tp was -Tp
  std::optional<ChartInfo> transit;
  std::string output_path;  // empty: standard output
  // Astrolog's aspect grid, which -ga and -gx switch on together with their
  // orb word; not drawn here, so a run that ends with it on is refused.
  bool aspect_grid = false;
  std::string grid_switch;  // the switch and file that turned it on
  // Flags that must stay as installed (see switches.cc), by switch name.
  std::map<std::string, bool> fixed_flags;
};

/// Astrolog 7.80's built-in tables with its stock settings file applied.
Settings installed_settings();

/// Daylight-saving hours that count for a chart.
double effective_dst(double dst);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_SETTINGS_H_
