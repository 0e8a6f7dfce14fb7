// The configuration of a run and vantelorix's reading of it. The
// configuration file holds one setting per line as "key= value"; its text is
// read as common/config_text.h reads it for every program, and on top of
// that vantelorix stores each value, checks at once that the three input
// files exist, corrects what it corrects with its own messages, and echoes
// the values to the console as a small grid.
#ifndef VANTELORIX_CONFIG_H_
#define VANTELORIX_CONFIG_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bodies.h"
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
  uint32_t pplanets = 0;  // progressed bodies
  uint32_t dplanets = 0;  // solar arc directed bodies
  uint32_t aspects = 0;
  uint32_t interval = 0;
  Date start;
  Date end;
  /// Astrolog runs kept going at once; 0 means one per processor core.
  uint32_t parallel_runs = 1;
};

/// What the settings select, every clock's moving bodies.
common::Selection selection_of(const Settings& settings);

/// Reads the configuration text `text` of the file `config_path` into
/// `settings`, echoing to `console`, and tells `warnings` (when given) what
/// each line held. Throws ErrorExit when an input file named by the
/// configuration cannot be opened.
void read_configuration(std::string_view text, const std::string& config_path,
                        Settings* settings, Console* console, common::FileSystem* fs,
                        ConfigWarnings* warnings = nullptr);

/// The settings `text` gives, read as read_configuration() reads them with
/// finish_configuration() after, but without the echo and without looking
/// for the files it names (the batch's template names a chart that each
/// chart of the list replaces). Tells `warnings` what each line held.
Settings read_settings(std::string_view text, ConfigWarnings* warnings);

/// Every key, in the order they are tried on a line.
std::vector<KnownKey> configuration_keys();

/// What is done once the whole file is read: a file without a usable
/// interval gets 1, with the reader's own message.
void finish_configuration(Settings* settings, Console* console);

}  // namespace vantelorix

#endif  // VANTELORIX_CONFIG_H_
