#include "config.h"

#include "builtin_program.h"
#include "config_text.h"
#include "config_warnings.h"
#include "console.h"
#include "error_exit.h"
#include "file_system.h"

namespace vantelorix {

namespace {

using common::ConfigSetting;

// Unsigned settings are echoed through "%d", as they always were.
int as_int(uint32_t value) { return static_cast<int>(static_cast<int32_t>(value)); }

// An interval the walk cannot use is set to one it can, and the user told.
void adjust_interval(uint32_t* interval, Console* console) {
  if (usable_interval(*interval) == *interval) return;
  if (console) console->print("Interval must be at least 1. Setting adjusted to 1.");
  *interval = usable_interval(*interval);
}

// The echo of each key, a printf format (null for none), in the order of
// common::kConfigKeys. The echoes build a grid on the console; the
// transiting Mercury echo starts with a dash run standing in for the Moon,
// which is no transiting body here. The progressed (P) and directed (D)
// rows have all twelve points, as the natal row has.
constexpr const char* kEchoes[] = {
    "Configfile %s claims to be version %.2f. Fine.\n",  // vantelorix_version_number=
    nullptr,                                              // wait_after_errors=
    nullptr,                                              // wait_after_end=
    "Commandline: %s\n",
    "Input_data: %s\n",
    "Astrolog Datfile: %s\n",
    "Astrolog output: %s\n",
    "Vantelorix output: %s\n",
    "Smart mode setting: %d.     ",
    "Threshold is set to %.2f\n\n",
    "N sun    : %d   ",
    "N moon  : %d   ",
    "N mercury: %d   ",
    "N venus  : %d   ",
    "N mars : %d\n",
    "N jupiter: %d   ",
    "N saturn: %d   ",
    "N uranus : %d   ",
    "N neptune: %d   ",
    "N pluto: %d\n",
    "N ascend.: %d   ",
    "N midh. : %d\n",
    "T sun    : %d   ",
    "-----------   T mercury: %d   ",
    "T venus  : %d   ",
    "T mars : %d\n",
    "T jupiter: %d   ",
    "T saturn: %d   ",
    "T uranus : %d   ",
    "T neptune: %d   ",
    "T pluto: %d\n",
    "P sun    : %d   ",
    "P moon  : %d   ",
    "P mercury: %d   ",
    "P venus  : %d   ",
    "P mars : %d\n",
    "P jupiter: %d   ",
    "P saturn: %d   ",
    "P uranus : %d   ",
    "P neptune: %d   ",
    "P pluto: %d\n",
    "P ascend.: %d   ",
    "P midh. : %d\n",
    "D sun    : %d   ",
    "D moon  : %d   ",
    "D mercury: %d   ",
    "D venus  : %d   ",
    "D mars : %d\n",
    "D jupiter: %d   ",
    "D saturn: %d   ",
    "D uranus : %d   ",
    "D neptune: %d   ",
    "D pluto: %d\n",
    "D ascend.: %d   ",
    "D midh. : %d\n",
    "Conjunct.: %d   ",
    "Opposit.: %d   ",
    "Square   : %d   ",
    "Sextil   : %d   ",
    "Trigon : %d\n",
    "Interval is %d       ",
    "Checking from  %d.%d.%d  to  ",
    "%d.%d.%d\n",
    "Parallel runs: %d\n",
};
static_assert(sizeof(kEchoes) / sizeof(kEchoes[0]) == common::kConfigKeyCount,
              "every key has its echo");

// What the check of an input file says when the file cannot be opened; null
// for the settings that are not checked.
const char* missing_message(ConfigSetting setting) {
  switch (setting) {
    case ConfigSetting::kProgram:
      return "\nError: Wrong commandline in configuration file:\n   %s\a\n\n";
    case ConfigSetting::kChart:
      return "\nAn error occured when I tried to open the input data file:\n   %s\a\n\n";
    case ConfigSetting::kSettingsFile:
      return "\nAn error occured when I tried to open the Astrolog Datfile:\n   %s\a\n\n";
    default:
      return nullptr;
  }
}

float* real_setting(Settings* s, ConfigSetting setting) {
  return setting == ConfigSetting::kVersion ? &s->configfile_version_number
                                            : &s->smart_mode_minimum_power;
}

uint32_t* number_setting(Settings* s, ConfigSetting setting) {
  switch (setting) {
    case ConfigSetting::kWaitAfterErrors: return &s->errorpause;
    case ConfigSetting::kWaitAfterEnd: return &s->endpause;
    case ConfigSetting::kSmartMode: return &s->smart_mode;
    case ConfigSetting::kInterval: return &s->interval;
    case ConfigSetting::kNatalPoint: return &s->nplanets;
    case ConfigSetting::kTransitingBody: return &s->tplanets;
    case ConfigSetting::kProgressedBody: return &s->pplanets;
    case ConfigSetting::kDirectedBody: return &s->dplanets;
    case ConfigSetting::kAspect: return &s->aspects;
    default: return &s->parallel_runs;
  }
}

std::string* text_setting(Settings* s, ConfigSetting setting) {
  switch (setting) {
    case ConfigSetting::kProgram: return &s->commandline;
    case ConfigSetting::kChart: return &s->input_data;
    case ConfigSetting::kSettingsFile: return &s->astrolog_datfile;
    case ConfigSetting::kListing: return &s->astrolog_output;
    default: return &s->vantelorix_output;
  }
}

// Takes each key of each line in turn, as the lines give them: stores the
// value, checks an input file at once, corrects what it corrects, and
// echoes.
class LineReader {
 public:
  LineReader(const std::string& config_path, Settings* settings, Console* console,
             common::FileSystem* fs, ConfigWarnings* warnings)
      : config_path_(config_path),
        s_(*settings),
        console_(console),
        fs_(fs),
        warnings_(warnings) {}

  void handle(const common::ConfigLine& line) {
    line_ = &line;
    if (warnings_) warnings_->check_line(line.text, line.number);
    for (const common::ConfigEntry& entry : line.entries) {
      const char* echo = kEchoes[common::config_key_row(*entry.key)];
      switch (common::config_value(entry.key->setting)) {
        case common::ConfigValue::kReal: handle_real(entry, echo); break;
        case common::ConfigValue::kNumber: handle_number(entry, echo); break;
        case common::ConfigValue::kText: handle_text(entry, echo); break;
        case common::ConfigValue::kSelection: handle_selection(entry, echo); break;
        case common::ConfigValue::kDate: handle_date(entry, echo); break;
      }
    }
  }

 private:
  void echo(const std::string& text) {
    if (console_) console_->print(text);
  }

  void handle_real(const common::ConfigEntry& entry, const char* format) {
    float& value = *real_setting(&s_, entry.key->setting);
    if (entry.values) value = entry.real;
    if (entry.key->setting == ConfigSetting::kVersion) {
      echo(string_printf(format, config_path_.c_str(), static_cast<double>(value)));
    } else {
      echo(string_printf(format, static_cast<double>(value)));
    }
  }

  void handle_number(const common::ConfigEntry& entry, const char* format) {
    uint32_t& value = *number_setting(&s_, entry.key->setting);
    if (entry.values) value = static_cast<uint32_t>(entry.number);
    if (entry.key->setting == ConfigSetting::kSmartMode && value != 0 && value != 1) {
      echo("Smart mode setting incorrect. Assuming smart mode is on.\n");
      value = 1;
    }
    if (entry.key->setting == ConfigSetting::kInterval) adjust_interval(&value, console_);
    if (format) echo(string_printf(format, as_int(value)));
  }

  void handle_text(const common::ConfigEntry& entry, const char* format) {
    std::string& value = *text_setting(&s_, entry.key->setting);
    if (entry.values) value = entry.text;
    // The echo comes only once the file is known to be there. `builtin`
    // names the engine inside this program, no file.
    const char* missing = missing_message(entry.key->setting);
    bool builtin = entry.key->setting == ConfigSetting::kProgram && value == common::kBuiltinProgram;
    if (missing && !builtin && fs_ && !fs_->can_read(value)) {
      throw ErrorExit(string_printf(missing, value.c_str()));
    }
    echo(string_printf(format, value.c_str()));
  }

  // A selection is only ever added: a later 0 does not take it back.
  void handle_selection(const common::ConfigEntry& entry, const char* format) {
    int32_t value = entry.values ? entry.number : 0;
    if (warnings_) {
      warnings_->selection(entry.key->key, entry.values ? &value : nullptr, line_->number);
    }
    if (value == 1) *number_setting(&s_, entry.key->setting) |= entry.key->flag;
    echo(string_printf(format, value));
  }

  void handle_date(const common::ConfigEntry& entry, const char* format) {
    Date& date = entry.key->setting == ConfigSetting::kStart ? s_.start : s_.end;
    uint32_t* parts[] = {&date.day, &date.month, &date.year};
    for (int i = 0; i < entry.values; ++i) *parts[i] = static_cast<uint32_t>(entry.date[i]);
    if (warnings_) warnings_->date(entry.key->key, date, line_->text, line_->number);
    echo(string_printf(format, as_int(date.day), as_int(date.month), as_int(date.year)));
  }

  const std::string config_path_;
  Settings& s_;
  Console* console_;  // null: no echo
  common::FileSystem* fs_;  // null: the files named are not looked for
  ConfigWarnings* warnings_;
  const common::ConfigLine* line_ = nullptr;
};

}  // namespace

void read_configuration(std::string_view text, const std::string& config_path,
                        Settings* settings, Console* console, common::FileSystem* fs,
                        ConfigWarnings* warnings) {
  LineReader reader(config_path, settings, console, fs, warnings);
  for (const common::ConfigLine& line : common::read_config_text(text)) reader.handle(line);
}

Settings read_settings(std::string_view text, ConfigWarnings* warnings) {
  Settings settings;
  LineReader reader("", &settings, nullptr, nullptr, warnings);
  for (const common::ConfigLine& line : common::read_config_text(text)) reader.handle(line);
  finish_configuration(&settings, nullptr);
  return settings;
}

std::vector<KnownKey> configuration_keys() {
  std::vector<KnownKey> keys;
  for (const common::ConfigKey& key : common::kConfigKeys) {
    common::ConfigValue value = common::config_value(key.setting);
    keys.push_back(KnownKey{key.key, value == common::ConfigValue::kText   ? KeyValue::kText
                                     : value == common::ConfigValue::kDate ? KeyValue::kDate
                                                                           : KeyValue::kNumber});
  }
  return keys;
}

common::Selection selection_of(const Settings& settings) {
  common::Selection selection;
  selection.moving[common::kTransitClock] = settings.tplanets;
  selection.moving[common::kProgressedClock] = settings.pplanets;
  selection.moving[common::kDirectedClock] = settings.dplanets;
  selection.aspects = settings.aspects;
  selection.nplanets = settings.nplanets;
  return selection;
}

void finish_configuration(Settings* settings, Console* console) {
  adjust_interval(&settings->interval, console);
}

}  // namespace vantelorix
