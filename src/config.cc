#include "config.h"

#include "bodies.h"
#include "builtin_runner.h"
#include "config_warnings.h"
#include "console.h"
#include "error_exit.h"
#include "file_system.h"
#include "text_lines.h"
#include "text_scan.h"

namespace vantelorix {

namespace {

// The value of a line: the first word is passed over, the value follows.
TextCursor value_cursor(std::string_view line) {
  TextCursor cursor{line};
  std::string_view first;
  if (!cursor.word(&first)) cursor.pos = line.size();
  return cursor;
}

bool scan_int(std::string_view line, int32_t* value) {
  TextCursor cursor = value_cursor(line);
  return !cursor.at_end() && cursor.integer(value);
}

bool scan_float_value(std::string_view line, float* value) {
  TextCursor cursor = value_cursor(line);
  return !cursor.at_end() && scan_float(&cursor, value) != NumberScan::kNone;
}

// A value in double quotes is one value, blanks included, so that paths
// such as C:\Program Files\... can be given; the quotes are not part of it.
// Without its closing quote a value is a word like any other.
bool scan_text(std::string_view line, std::string* value) {
  TextCursor cursor = value_cursor(line);
  std::string_view word;
  if (cursor.at_end()) return false;
  if (!cursor.quoted(&word) && !cursor.word(&word)) return false;
  value->assign(word);
  return true;
}

void scan_date(std::string_view line, Date* date) {
  TextCursor cursor = value_cursor(line);
  int32_t value = 0;
  if (cursor.at_end() || !cursor.integer(&value)) return;
  date->day = static_cast<uint32_t>(value);
  if (!cursor.integer(&value)) return;
  date->month = static_cast<uint32_t>(value);
  if (!cursor.integer(&value)) return;
  date->year = static_cast<uint32_t>(value);
}

// Unsigned settings are echoed through "%d", as they always were.
int as_int(uint32_t value) { return static_cast<int>(static_cast<int32_t>(value)); }

void scan_unsigned(std::string_view line, uint32_t* setting) {
  int32_t value = 0;
  if (scan_int(line, &value)) *setting = static_cast<uint32_t>(value);
}

// An interval the walk cannot use is set to one it can, and the user told.
void adjust_interval(uint32_t* interval, Console* console) {
  if (usable_interval(*interval) == *interval) return;
  console->print("Interval must be at least 1. Setting adjusted to 1.");
  *interval = usable_interval(*interval);
}

// How a key's value is read and stored.
enum class Value { kReal, kNumber, kText, kFlag, kDate };

// What a key does beyond storing its value and echoing it.
enum class Rule { kNone, kEchoPath, kMustExist, kSmartMode, kInterval };

// One configuration key: the setting it fills and its echo, a printf format
// (null for none). A flag key sets `flag` in the mask `number` when its value
// is 1. A key that must exist names the failure message of its check.
struct Key {
  const char* key;
  Value value;
  const char* echo;
  float Settings::*real;
  uint32_t Settings::*number;
  std::string Settings::*text;
  Date Settings::*date;
  uint32_t flag;
  Rule rule;
  const char* missing;
};

constexpr Key real_key(const char* key, float Settings::*real, const char* echo,
                       Rule rule = Rule::kNone) {
  return Key{key, Value::kReal, echo, real, nullptr, nullptr, nullptr, 0, rule, nullptr};
}
constexpr Key number_key(const char* key, uint32_t Settings::*number, const char* echo,
                         Rule rule = Rule::kNone) {
  return Key{key, Value::kNumber, echo, nullptr, number, nullptr, nullptr, 0, rule, nullptr};
}
constexpr Key text_key(const char* key, std::string Settings::*text, const char* echo,
                       const char* missing = nullptr) {
  return Key{key,     Value::kText, echo, nullptr, nullptr, text, nullptr, 0,
             missing ? Rule::kMustExist : Rule::kNone, missing};
}
constexpr Key flag_key(const char* key, uint32_t Settings::*mask, uint32_t flag,
                       const char* echo) {
  return Key{key, Value::kFlag, echo, nullptr, mask, nullptr, nullptr, flag, Rule::kNone, nullptr};
}
constexpr Key date_key(const char* key, Date Settings::*date, const char* echo) {
  return Key{key, Value::kDate, echo, nullptr, nullptr, nullptr, date, 0, Rule::kNone, nullptr};
}

// Every key, in the order the keys are tried on each line: several keys on
// one line echo in this order. The echoes build a grid on the console; the
// transiting Mercury echo starts with a dash run standing in for the Moon,
// which is no transiting body here.
constexpr Key kKeys[] = {
    real_key("vantelorix_version_number=", &Settings::configfile_version_number,
             "Configfile %s claims to be version %.2f. Fine.\n", Rule::kEchoPath),
    number_key("wait_after_errors=", &Settings::errorpause, nullptr),
    number_key("wait_after_end=", &Settings::endpause, nullptr),
    text_key("astrolog_commandline=", &Settings::commandline, "Commandline: %s\n",
             "\nError: Wrong commandline in configuration file:\n   %s\a\n\n"),
    text_key("input_data=", &Settings::input_data, "Input_data: %s\n",
             "\nAn error occured when I tried to open the input data file:\n   %s\a\n\n"),
    text_key("astrolog_datfile=", &Settings::astrolog_datfile, "Astrolog Datfile: %s\n",
             "\nAn error occured when I tried to open the Astrolog Datfile:\n   %s\a\n\n"),
    text_key("astrolog_output=", &Settings::astrolog_output, "Astrolog output: %s\n"),
    text_key("vantelorix_output=", &Settings::vantelorix_output, "Vantelorix output: %s\n"),
    number_key("smart_mode=", &Settings::smart_mode, "Smart mode setting: %d.     ",
               Rule::kSmartMode),
    real_key("smart_mode_power_threshold=", &Settings::smart_mode_minimum_power,
             "Threshold is set to %.2f\n\n"),
    flag_key("natal_sun=", &Settings::nplanets, body_flag("Sun"), "N sun    : %d   "),
    flag_key("natal_moo=", &Settings::nplanets, body_flag("Moo"), "N moon  : %d   "),
    flag_key("natal_mer=", &Settings::nplanets, body_flag("Mer"), "N mercury: %d   "),
    flag_key("natal_ven=", &Settings::nplanets, body_flag("Ven"), "N venus  : %d   "),
    flag_key("natal_mar=", &Settings::nplanets, body_flag("Mar"), "N mars : %d\n"),
    flag_key("natal_jup=", &Settings::nplanets, body_flag("Jup"), "N jupiter: %d   "),
    flag_key("natal_sat=", &Settings::nplanets, body_flag("Sat"), "N saturn: %d   "),
    flag_key("natal_ura=", &Settings::nplanets, body_flag("Ura"), "N uranus : %d   "),
    flag_key("natal_nep=", &Settings::nplanets, body_flag("Nep"), "N neptune: %d   "),
    flag_key("natal_plu=", &Settings::nplanets, body_flag("Plu"), "N pluto: %d\n"),
    flag_key("natal_asc=", &Settings::nplanets, body_flag("Asc"), "N ascend.: %d   "),
    flag_key("natal_mid=", &Settings::nplanets, body_flag("Mid"), "N midh. : %d\n"),
    flag_key("transiting_sun=", &Settings::tplanets, body_flag("Sun"), "T sun    : %d   "),
    flag_key("transiting_mer=", &Settings::tplanets, body_flag("Mer"), "-----------   T mercury: %d   "),
    flag_key("transiting_ven=", &Settings::tplanets, body_flag("Ven"), "T venus  : %d   "),
    flag_key("transiting_mar=", &Settings::tplanets, body_flag("Mar"), "T mars : %d\n"),
    flag_key("transiting_jup=", &Settings::tplanets, body_flag("Jup"), "T jupiter: %d   "),
    flag_key("transiting_sat=", &Settings::tplanets, body_flag("Sat"), "T saturn: %d   "),
    flag_key("transiting_ura=", &Settings::tplanets, body_flag("Ura"), "T uranus : %d   "),
    flag_key("transiting_nep=", &Settings::tplanets, body_flag("Nep"), "T neptune: %d   "),
    flag_key("transiting_plu=", &Settings::tplanets, body_flag("Plu"), "T pluto: %d\n"),
    flag_key("Con", &Settings::aspects, aspect_flag("Con"), "Conjunct.: %d   "),
    flag_key("Opp", &Settings::aspects, aspect_flag("Opp"), "Opposit.: %d   "),
    flag_key("Squ", &Settings::aspects, aspect_flag("Squ"), "Square   : %d   "),
    flag_key("Sex", &Settings::aspects, aspect_flag("Sex"), "Sextil   : %d   "),
    flag_key("Tri", &Settings::aspects, aspect_flag("Tri"), "Trigon : %d\n"),
    number_key("time_interval=", &Settings::interval, "Interval is %d       ", Rule::kInterval),
    date_key("date_start=", &Settings::start, "Checking from  %d.%d.%d  to  "),
    date_key("date_end=", &Settings::end, "%d.%d.%d\n"),
    number_key("parallel_runs=", &Settings::parallel_runs, "Parallel runs: %d\n"),
};

class LineReader {
 public:
  LineReader(const std::string& config_path, Settings* settings, Console* console,
             common::FileSystem* fs, ConfigWarnings* warnings)
      : config_path_(config_path),
        s_(*settings),
        console_(*console),
        fs_(*fs),
        warnings_(warnings) {}

  void handle(std::string_view line, uint32_t number) {
    number_ = number;
    if (warnings_) warnings_->check_line(line, number);
    for (const Key& key : kKeys) {
      if (line.find(key.key) != std::string_view::npos) handle_key(line, key);
    }
  }

 private:
  void echo(const std::string& text) { console_.print(text); }

  void handle_key(std::string_view line, const Key& key) {
    switch (key.value) {
      case Value::kReal: return handle_real(line, key);
      case Value::kNumber: return handle_number(line, key);
      case Value::kText: return handle_text(line, key);
      case Value::kFlag: return handle_flag(line, key);
      case Value::kDate: return handle_date(line, key);
    }
  }

  void handle_real(std::string_view line, const Key& key) {
    float& value = s_.*key.real;
    scan_float_value(line, &value);
    if (key.rule == Rule::kEchoPath) {
      echo(string_printf(key.echo, config_path_.c_str(), static_cast<double>(value)));
    } else {
      echo(string_printf(key.echo, static_cast<double>(value)));
    }
  }

  void handle_number(std::string_view line, const Key& key) {
    uint32_t& value = s_.*key.number;
    scan_unsigned(line, &value);
    if (key.rule == Rule::kSmartMode && value != 0 && value != 1) {
      echo("Smart mode setting incorrect. Assuming smart mode is on.\n");
      value = 1;
    }
    if (key.rule == Rule::kInterval) adjust_interval(&value, &console_);
    if (key.echo) echo(string_printf(key.echo, as_int(value)));
  }

  void handle_text(std::string_view line, const Key& key) {
    std::string& value = s_.*key.text;
    scan_text(line, &value);
    // The echo comes only once the file is known to be there. `builtin`
    // names the engine inside this program, no file.
    bool builtin = key.text == &Settings::commandline && value == kBuiltinProgram;
    if (key.rule == Rule::kMustExist && !builtin && !fs_.can_read(value)) {
      throw ErrorExit(string_printf(key.missing, value.c_str()));
    }
    echo(string_printf(key.echo, value.c_str()));
  }

  // A selection is only ever added: a later 0 does not take it back.
  void handle_flag(std::string_view line, const Key& key) {
    int32_t value = 0;
    bool scanned = scan_int(line, &value);
    if (warnings_) warnings_->selection(key.key, scanned ? &value : nullptr, number_);
    if (value == 1) s_.*key.number |= key.flag;
    echo(string_printf(key.echo, value));
  }

  void handle_date(std::string_view line, const Key& key) {
    Date& date = s_.*key.date;
    scan_date(line, &date);
    if (warnings_) warnings_->date(key.key, date, line, number_);
    echo(string_printf(key.echo, as_int(date.day), as_int(date.month), as_int(date.year)));
  }

  const std::string& config_path_;
  Settings& s_;
  Console& console_;
  common::FileSystem& fs_;
  ConfigWarnings* warnings_;
  uint32_t number_ = 0;
};

}  // namespace

void read_configuration(std::string_view text, const std::string& config_path,
                        Settings* settings, Console* console, common::FileSystem* fs,
                        ConfigWarnings* warnings) {
  LineReader reader(config_path, settings, console, fs, warnings);
  std::string line;
  common::TextLines lines(text);
  common::TextLine next;
  uint32_t number = 0;
  while (lines.next(&next)) {
    ++number;
    line.assign(next.text);
    if (next.ended) line.push_back('\n');
    // A line is read as a C string: it ends at a NUL character.
    size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    // The line end counts: a line with a single character and no line end is
    // too short, as is an empty line.
    if (line.size() < 2 || line[0] == '#') continue;
    reader.handle(line, number);
  }
}

std::vector<KnownKey> configuration_keys() {
  std::vector<KnownKey> keys;
  for (const Key& key : kKeys) {
    KeyValue value = key.value == Value::kText   ? KeyValue::kText
                     : key.value == Value::kDate ? KeyValue::kDate
                                                 : KeyValue::kNumber;
    keys.push_back(KnownKey{key.key, value});
  }
  return keys;
}

void finish_configuration(Settings* settings, Console* console) {
  adjust_interval(&settings->interval, console);
}

}  // namespace vantelorix
