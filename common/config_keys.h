// The keys of a run's configuration file and what each one sets: the paths,
// the pauses, smart mode, the selection of natal points, transiting bodies
// and aspects, the step and the date range. The table is in the order in
// which the keys are tried on every line, which is also the order in which
// several keys on one line take effect.
//
// A selection key sets its body's or aspect's flag (bodies.h). There is no
// key for the transiting Moon; the aspect keys are the three-letter codes
// themselves, so 'Trigon= 1' selects the trine. Progressed and directed
// bodies are chosen among all the natal points' codes: Astrolog 7.80 moves
// each of them in both modes.
#ifndef VANTELORIX_COMMON_CONFIG_KEYS_H_
#define VANTELORIX_COMMON_CONFIG_KEYS_H_

#include <cstdint>

#include "bodies.h"

namespace common {

/// What a key sets.
enum class ConfigSetting {
  kVersion,          // vantelorix_version_number=
  kWaitAfterErrors,  // wait_after_errors=
  kWaitAfterEnd,     // wait_after_end=
  kProgram,          // astrolog_commandline=: a program's path or "builtin"
  kChart,            // input_data=
  kSettingsFile,     // astrolog_datfile=
  kListing,          // astrolog_output=
  kTable,            // vantelorix_output=
  kSmartMode,
  kThreshold,
  kNatalPoint,       // a flag of the natal points
  kTransitingBody,   // a flag of the transiting bodies
  kProgressedBody,   // a flag of the progressed bodies
  kDirectedBody,     // a flag of the solar arc directed bodies
  kAspect,           // a flag of the aspects
  kInterval,
  kStart,
  kEnd,
  kParallelRuns,
};

/// How a key's value is read: a decimal number, a whole number, a text (one
/// word, or a text in double quotes), a selection (a whole number, 1 to
/// select), or a date (day, month and year).
enum class ConfigValue { kReal, kNumber, kText, kSelection, kDate };

struct ConfigKey {
  const char* key;
  ConfigSetting setting;
  uint32_t flag = 0;  // selection keys only
};

constexpr ConfigValue config_value(ConfigSetting setting) {
  switch (setting) {
    case ConfigSetting::kVersion:
    case ConfigSetting::kThreshold:
      return ConfigValue::kReal;
    case ConfigSetting::kProgram:
    case ConfigSetting::kChart:
    case ConfigSetting::kSettingsFile:
    case ConfigSetting::kListing:
    case ConfigSetting::kTable:
      return ConfigValue::kText;
    case ConfigSetting::kNatalPoint:
    case ConfigSetting::kTransitingBody:
    case ConfigSetting::kProgressedBody:
    case ConfigSetting::kDirectedBody:
    case ConfigSetting::kAspect:
      return ConfigValue::kSelection;
    case ConfigSetting::kStart:
    case ConfigSetting::kEnd:
      return ConfigValue::kDate;
    default:
      return ConfigValue::kNumber;
  }
}

inline constexpr ConfigKey kConfigKeys[] = {
    {"vantelorix_version_number=", ConfigSetting::kVersion},
    {"wait_after_errors=", ConfigSetting::kWaitAfterErrors},
    {"wait_after_end=", ConfigSetting::kWaitAfterEnd},
    {"astrolog_commandline=", ConfigSetting::kProgram},
    {"input_data=", ConfigSetting::kChart},
    {"astrolog_datfile=", ConfigSetting::kSettingsFile},
    {"astrolog_output=", ConfigSetting::kListing},
    {"vantelorix_output=", ConfigSetting::kTable},
    {"smart_mode=", ConfigSetting::kSmartMode},
    {"smart_mode_power_threshold=", ConfigSetting::kThreshold},
    {"natal_sun=", ConfigSetting::kNatalPoint, body_flag("Sun")},
    {"natal_moo=", ConfigSetting::kNatalPoint, body_flag("Moo")},
    {"natal_mer=", ConfigSetting::kNatalPoint, body_flag("Mer")},
    {"natal_ven=", ConfigSetting::kNatalPoint, body_flag("Ven")},
    {"natal_mar=", ConfigSetting::kNatalPoint, body_flag("Mar")},
    {"natal_jup=", ConfigSetting::kNatalPoint, body_flag("Jup")},
    {"natal_sat=", ConfigSetting::kNatalPoint, body_flag("Sat")},
    {"natal_ura=", ConfigSetting::kNatalPoint, body_flag("Ura")},
    {"natal_nep=", ConfigSetting::kNatalPoint, body_flag("Nep")},
    {"natal_plu=", ConfigSetting::kNatalPoint, body_flag("Plu")},
    {"natal_asc=", ConfigSetting::kNatalPoint, body_flag("Asc")},
    {"natal_mid=", ConfigSetting::kNatalPoint, body_flag("Mid")},
    {"transiting_sun=", ConfigSetting::kTransitingBody, body_flag("Sun")},
    {"transiting_mer=", ConfigSetting::kTransitingBody, body_flag("Mer")},
    {"transiting_ven=", ConfigSetting::kTransitingBody, body_flag("Ven")},
    {"transiting_mar=", ConfigSetting::kTransitingBody, body_flag("Mar")},
    {"transiting_jup=", ConfigSetting::kTransitingBody, body_flag("Jup")},
    {"transiting_sat=", ConfigSetting::kTransitingBody, body_flag("Sat")},
    {"transiting_ura=", ConfigSetting::kTransitingBody, body_flag("Ura")},
    {"transiting_nep=", ConfigSetting::kTransitingBody, body_flag("Nep")},
    {"transiting_plu=", ConfigSetting::kTransitingBody, body_flag("Plu")},
    {"progressed_sun=", ConfigSetting::kProgressedBody, body_flag("Sun")},
    {"progressed_moo=", ConfigSetting::kProgressedBody, body_flag("Moo")},
    {"progressed_mer=", ConfigSetting::kProgressedBody, body_flag("Mer")},
    {"progressed_ven=", ConfigSetting::kProgressedBody, body_flag("Ven")},
    {"progressed_mar=", ConfigSetting::kProgressedBody, body_flag("Mar")},
    {"progressed_jup=", ConfigSetting::kProgressedBody, body_flag("Jup")},
    {"progressed_sat=", ConfigSetting::kProgressedBody, body_flag("Sat")},
    {"progressed_ura=", ConfigSetting::kProgressedBody, body_flag("Ura")},
    {"progressed_nep=", ConfigSetting::kProgressedBody, body_flag("Nep")},
    {"progressed_plu=", ConfigSetting::kProgressedBody, body_flag("Plu")},
    {"progressed_asc=", ConfigSetting::kProgressedBody, body_flag("Asc")},
    {"progressed_mid=", ConfigSetting::kProgressedBody, body_flag("Mid")},
    {"directed_sun=", ConfigSetting::kDirectedBody, body_flag("Sun")},
    {"directed_moo=", ConfigSetting::kDirectedBody, body_flag("Moo")},
    {"directed_mer=", ConfigSetting::kDirectedBody, body_flag("Mer")},
    {"directed_ven=", ConfigSetting::kDirectedBody, body_flag("Ven")},
    {"directed_mar=", ConfigSetting::kDirectedBody, body_flag("Mar")},
    {"directed_jup=", ConfigSetting::kDirectedBody, body_flag("Jup")},
    {"directed_sat=", ConfigSetting::kDirectedBody, body_flag("Sat")},
    {"directed_ura=", ConfigSetting::kDirectedBody, body_flag("Ura")},
    {"directed_nep=", ConfigSetting::kDirectedBody, body_flag("Nep")},
    {"directed_plu=", ConfigSetting::kDirectedBody, body_flag("Plu")},
    {"directed_asc=", ConfigSetting::kDirectedBody, body_flag("Asc")},
    {"directed_mid=", ConfigSetting::kDirectedBody, body_flag("Mid")},
    {"Con", ConfigSetting::kAspect, aspect_flag("Con")},
    {"Opp", ConfigSetting::kAspect, aspect_flag("Opp")},
    {"Squ", ConfigSetting::kAspect, aspect_flag("Squ")},
    {"Sex", ConfigSetting::kAspect, aspect_flag("Sex")},
    {"Tri", ConfigSetting::kAspect, aspect_flag("Tri")},
    {"time_interval=", ConfigSetting::kInterval},
    {"date_start=", ConfigSetting::kStart},
    {"date_end=", ConfigSetting::kEnd},
    {"parallel_runs=", ConfigSetting::kParallelRuns},
};
constexpr int kConfigKeyCount = sizeof(kConfigKeys) / sizeof(kConfigKeys[0]);

/// The key of a setting that one key sets (all but the selections).
constexpr const char* config_key_name(ConfigSetting setting) {
  for (const ConfigKey& key : kConfigKeys) {
    if (key.setting == setting) return key.key;
  }
  return "";
}

/// The clock a moving body's selection key chooses for; the transits for any
/// other key.
constexpr Clock config_clock(ConfigSetting setting) {
  return setting == ConfigSetting::kProgressedBody ? kProgressedClock
         : setting == ConfigSetting::kDirectedBody ? kDirectedClock
                                                   : kTransitClock;
}

/// The row of `key` in kConfigKeys.
constexpr int config_key_row(const ConfigKey& key) { return static_cast<int>(&key - kConfigKeys); }

}  // namespace common

#endif  // VANTELORIX_COMMON_CONFIG_KEYS_H_
