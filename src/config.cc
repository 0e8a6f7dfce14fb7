#include "config.h"

#include "console.h"
#include "error_exit.h"
#include "file_system.h"
#include "text_lines.h"
#include "text_scan.h"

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

bool scan_text(std::string_view line, std::string* value) {
  TextCursor cursor = value_cursor(line);
  std::string_view word;
  if (cursor.at_end() || !cursor.word(&word)) return false;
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

struct SelectionKey {
  const char* key;
  uint32_t Settings::*mask;
  uint32_t flag;
  const char* echo;
};

// In the order the keys are tried on each line. The echoes build a grid on
// the console; the transiting Mercury echo starts with a dash run standing in
// for the Moon, which is no transiting body here.
constexpr SelectionKey kSelectionKeys[] = {
    {"natal_sun=", &Settings::nplanets, 0x1, "N sun    : %d   "},
    {"natal_moo=", &Settings::nplanets, 0x2, "N moon  : %d   "},
    {"natal_mer=", &Settings::nplanets, 0x4, "N mercury: %d   "},
    {"natal_ven=", &Settings::nplanets, 0x8, "N venus  : %d   "},
    {"natal_mar=", &Settings::nplanets, 0x10, "N mars : %d\n"},
    {"natal_jup=", &Settings::nplanets, 0x20, "N jupiter: %d   "},
    {"natal_sat=", &Settings::nplanets, 0x40, "N saturn: %d   "},
    {"natal_ura=", &Settings::nplanets, 0x80, "N uranus : %d   "},
    {"natal_nep=", &Settings::nplanets, 0x100, "N neptune: %d   "},
    {"natal_plu=", &Settings::nplanets, 0x200, "N pluto: %d\n"},
    {"natal_asc=", &Settings::nplanets, 0x2000, "N ascend.: %d   "},
    {"natal_mid=", &Settings::nplanets, 0x8000, "N midh. : %d\n"},
    {"transiting_sun=", &Settings::tplanets, 0x1, "T sun    : %d   "},
    {"transiting_mer=", &Settings::tplanets, 0x4, "-----------   T mercury: %d   "},
    {"transiting_ven=", &Settings::tplanets, 0x8, "T venus  : %d   "},
    {"transiting_mar=", &Settings::tplanets, 0x10, "T mars : %d\n"},
    {"transiting_jup=", &Settings::tplanets, 0x20, "T jupiter: %d   "},
    {"transiting_sat=", &Settings::tplanets, 0x40, "T saturn: %d   "},
    {"transiting_ura=", &Settings::tplanets, 0x80, "T uranus : %d   "},
    {"transiting_nep=", &Settings::tplanets, 0x100, "T neptune: %d   "},
    {"transiting_plu=", &Settings::tplanets, 0x200, "T pluto: %d\n"},
    {"Con", &Settings::aspects, 0x1, "Conjunct.: %d   "},
    {"Opp", &Settings::aspects, 0x2, "Opposit.: %d   "},
    {"Squ", &Settings::aspects, 0x4, "Square   : %d   "},
    {"Sex", &Settings::aspects, 0x10, "Sextil   : %d   "},
    {"Tri", &Settings::aspects, 0x8, "Trigon : %d\n"},
};

class LineReader {
 public:
  LineReader(const std::string& config_path, Settings* settings, Console* console,
             common::FileSystem* fs)
      : config_path_(config_path), s_(*settings), console_(*console), fs_(*fs) {}

  void handle(std::string_view line) {
    handle_settings(line);
    for (const SelectionKey& key : kSelectionKeys) {
      if (has(line, key.key)) handle_selection(line, key);
    }
    handle_walk(line);
  }

 private:
  static bool has(std::string_view line, const char* key) {
    return line.find(key) != std::string_view::npos;
  }

  void print(const std::string& text) { console_.print(text); }

  void handle_settings(std::string_view line) {
    if (has(line, "vantelorix_version_number=")) {
      scan_float_value(line, &s_.configfile_version_number);
      print(string_printf("Configfile %s claims to be version %.2f. Fine.\n",
                          config_path_.c_str(),
                          static_cast<double>(s_.configfile_version_number)));
    }
    if (has(line, "wait_after_errors=")) scan_unsigned(line, &s_.errorpause);
    if (has(line, "wait_after_end=")) scan_unsigned(line, &s_.endpause);
    if (has(line, "astrolog_commandline=")) {
      scan_text(line, &s_.commandline);
      check_input_file(s_.commandline,
                       "\nError: Wrong commandline in configuration file:\n   %s\a\n\n");
      print("Commandline: " + s_.commandline + "\n");
    }
    if (has(line, "input_data=")) {
      scan_text(line, &s_.input_data);
      check_input_file(s_.input_data,
                       "\nAn error occured when I tried to open the input data file:\n   %s\a\n\n");
      print("Input_data: " + s_.input_data + "\n");
    }
    if (has(line, "astrolog_datfile=")) {
      scan_text(line, &s_.astrolog_datfile);
      check_input_file(s_.astrolog_datfile,
                       "\nAn error occured when I tried to open the Astrolog Datfile:\n   %s\a\n\n");
      print("Astrolog Datfile: " + s_.astrolog_datfile + "\n");
    }
    if (has(line, "astrolog_output=")) {
      scan_text(line, &s_.astrolog_output);
      print("Astrolog output: " + s_.astrolog_output + "\n");
    }
    if (has(line, "vantelorix_output=")) {
      scan_text(line, &s_.vantelorix_output);
      print("Vantelorix output: " + s_.vantelorix_output + "\n");
    }
    if (has(line, "smart_mode=")) {
      scan_unsigned(line, &s_.smart_mode);
      if (s_.smart_mode != 0 && s_.smart_mode != 1) {
        print("Smart mode setting incorrect. Assuming smart mode is on.\n");
        s_.smart_mode = 1;
      }
      print(string_printf("Smart mode setting: %d.     ", as_int(s_.smart_mode)));
    }
    if (has(line, "smart_mode_power_threshold=")) {
      scan_float_value(line, &s_.smart_mode_minimum_power);
      print(string_printf("Threshold is set to %.2f\n\n",
                          static_cast<double>(s_.smart_mode_minimum_power)));
    }
  }

  void handle_selection(std::string_view line, const SelectionKey& key) {
    int32_t value = 0;
    scan_int(line, &value);
    if (value == 1) s_.*key.mask |= key.flag;
    print(string_printf(key.echo, value));
  }

  void handle_walk(std::string_view line) {
    if (has(line, "time_interval=")) {
      scan_unsigned(line, &s_.interval);
      if (s_.interval == 0) {
        print("Interval must be at least 1. Setting adjusted to 1.");
        s_.interval = 1;
      }
      print(string_printf("Interval is %d       ", as_int(s_.interval)));
    }
    if (has(line, "date_start=")) {
      scan_date(line, &s_.start);
      print(string_printf("Checking from  %d.%d.%d  to  ", as_int(s_.start.day),
                          as_int(s_.start.month), as_int(s_.start.year)));
    }
    if (has(line, "date_end=")) {
      scan_date(line, &s_.end);
      print(string_printf("%d.%d.%d\n", as_int(s_.end.day), as_int(s_.end.month),
                          as_int(s_.end.year)));
    }
    if (has(line, "parallel_runs=")) {
      scan_unsigned(line, &s_.parallel_runs);
      print(string_printf("Parallel runs: %d\n", as_int(s_.parallel_runs)));
    }
  }

  void check_input_file(const std::string& path, const char* failure) {
    if (!fs_.can_read(path)) throw ErrorExit(string_printf(failure, path.c_str()));
  }

  const std::string& config_path_;
  Settings& s_;
  Console& console_;
  common::FileSystem& fs_;
};

}  // namespace

void read_configuration(std::string_view text, const std::string& config_path,
                        Settings* settings, Console* console, common::FileSystem* fs) {
  LineReader reader(config_path, settings, console, fs);
  std::string line;
  common::TextLines lines(text);
  common::TextLine next;
  while (lines.next(&next)) {
    line.assign(next.text);
    if (next.ended) line.push_back('\n');
    // A line is read as a C string: it ends at a NUL character.
    size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    // The line end counts: a line with a single character and no line end is
    // too short, as is an empty line.
    if (line.size() < 2 || line[0] == '#') continue;
    reader.handle(line);
  }
}

void finish_configuration(Settings* settings, Console* console) {
  if (settings->interval == 0) {
    console->print("Interval must be at least 1. Setting adjusted to 1.");
    settings->interval = 1;
  }
}
