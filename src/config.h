// The configuration of a run and its reader. The configuration file holds
// one setting per line as "key= value"; the reader goes through it once,
// stores each value, checks at once that the three input files exist, and
// echoes the values to the console as a small grid.
//
// Keys are found anywhere in a line, case-sensitively, and every key is
// tried on every line in a fixed order; a value is the word after the first
// word of the line. Existing configuration files rely on these rules, down
// to their quirks: 'Trigon= 1' selects the trine because it holds "Tri".
#ifndef VANTELORIX_CONFIG_H_
#define VANTELORIX_CONFIG_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar.h"

namespace common {
class FileSystem;
}

namespace vantelorix {

class ConfigWarnings;
class Console;
struct KnownKey;

struct Settings {
  float configfile_version_number = 0.0f;
  uint32_t errorpause = 0;
  uint32_t endpause = 0;
  std::string commandline;
  std::string input_data;
  std::string astrolog_datfile;
  std::string astrolog_output;
  std::string vantelorix_output;
  uint32_t smart_mode = 1;
  float smart_mode_minimum_power = 0.0f;
  uint32_t nplanets = 0;
  uint32_t tplanets = 0;
  uint32_t aspects = 0;
  uint32_t interval = 0;
  Date start;
  Date end;
  /// Astrolog runs kept going at once; 0 means one per processor core.
  uint32_t parallel_runs = 1;
};

/// Reads the configuration text `text` of the file `config_path` into
/// `settings`, echoing to `console`, and tells `warnings` (when given) what
/// each line held. Throws ErrorExit when an input file named by the
/// configuration cannot be opened.
void read_configuration(std::string_view text, const std::string& config_path,
                        Settings* settings, Console* console, common::FileSystem* fs,
                        ConfigWarnings* warnings = nullptr);

/// Every key, in the order they are tried on a line.
std::vector<KnownKey> configuration_keys();

/// What is done once the whole file is read: a file without a usable
/// interval gets 1, with the reader's own message.
void finish_configuration(Settings* settings, Console* console);

}  // namespace vantelorix

#endif  // VANTELORIX_CONFIG_H_
