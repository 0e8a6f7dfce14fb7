/*
 * Reads a run configuration into a RunConfig and checks a table against it. read_run_config
 * decodes the text to UTF-8 and passes every entry of every line to take. take stores file paths,
 * selection bits and dates, and checks each named file on the line that names it. After the last
 * line, any of the three file keys still empty is refused. table_transits turns each column title
 * into a wanted transit against selection_of's selection and checks the table's dates against the
 * range. table_span gives the engine its span.
 */
#include "run_config.h"

#include "builtin_program.h"
#include "column_title.h"
#include "config_text.h"
#include "text_encoding.h"

namespace report {

namespace {

using common::ConfigSetting;

// The files the run checked as it read their lines, in this order.
struct FileKey {
  ConfigSetting setting;
  // The noun used in refusals, as in "cannot read the chart" and "names no chart".
  const char* what;
};

// The order matters: the check for empty keys reports the first missing one, program before chart
// before settings file.
const FileKey kFileKeys[] = {
    {ConfigSetting::kProgram, "program"},
    {ConfigSetting::kChart, "chart"},
    {ConfigSetting::kSettingsFile, "settings file"},
};

// Null for any setting other than the three file keys, which sends take on to the other kinds of
// value.
const FileKey* file_key(ConfigSetting setting) {
  for (const FileKey& key : kFileKeys) {
    if (key.setting == setting) return &key;
  }
  return nullptr;
}

// Called only for file keys, so every setting other than program and chart lands on the settings
// file.
std::string* file_value(RunConfig* config, ConfigSetting setting) {
  switch (setting) {
    case ConfigSetting::kProgram: return &config->program;
    case ConfigSetting::kChart: return &config->table_pass.chart;
    default: return &config->table_pass.settings_file;
  }
}

// Any selection setting that is not a natal, transiting, progressed or directed body is taken as
// an aspect.
std::uint32_t* mask_of(RunConfig* config, ConfigSetting setting) {
  switch (setting) {
    case ConfigSetting::kNatalPoint: return &config->nplanets;
    case ConfigSetting::kTransitingBody: return &config->tplanets;
    case ConfigSetting::kProgressedBody: return &config->pplanets;
    case ConfigSetting::kDirectedBody: return &config->dplanets;
    default: return &config->aspects;
  }
}

void take_date(const common::ConfigEntry& entry, common::Date* date) {
  // The parts go in the order day, month, year, as in date_start= 1 1 2027. Only the first
  // entry.values parts are set, and the rest keep their earlier values.
  std::uint32_t* parts[] = {&date->day, &date->month, &date->year};
  for (int i = 0; i < entry.values; ++i) *parts[i] = static_cast<std::uint32_t>(entry.date[i]);
}

// Takes one key's value as the run took it. A file is checked on the line
// that names it, as the run checked it; nothing, with the refusal, when it
// cannot be read.
std::optional<common::ConfigError> take(const common::ConfigLine& line,
                                        const common::ConfigEntry& entry, common::FileSystem* fs,
                                        RunConfig* config) {
  ConfigSetting setting = entry.key->setting;
  if (const FileKey* key = file_key(setting)) {
    std::string& value = *file_value(config, setting);
    // A key with no value keeps whatever an earlier line set, and that value is checked again
    // here. A later line with a value replaces it, so the last such line wins.
    if (entry.values) value = entry.text;
    // The built-in program has no file to read.
    bool builtin = setting == ConfigSetting::kProgram && value == common::kBuiltinProgram;
    if (builtin || fs->can_read(value)) return std::nullopt;
    // A key without a value on its line names no file to show.
    if (value.empty()) return common::ConfigError{config->path, 0, "cannot read a file it names"};
    // The error names the line being read, even when an earlier line named a readable file.
    return common::ConfigError{config->path, line.number,
                               std::string("cannot read the ") + key->what + " " + value};
  }
  switch (common::config_value(setting)) {
    case common::ConfigValue::kSelection:
      // Only a value of exactly 1 sets the bit. Bits are only ever added, so a later 0 does not
      // clear one set earlier.
      if (entry.values && entry.number == 1) *mask_of(config, setting) |= entry.key->flag;
      break;
    // A later date line replaces both the date and the recorded line, which refusals about the
    // range point at.
    case common::ConfigValue::kDate:
      take_date(entry, setting == ConfigSetting::kStart ? &config->start : &config->end);
      (setting == ConfigSetting::kStart ? config->start_line : config->end_line) = line.number;
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::string line_of(const std::string& path, std::uint32_t line) {
  return line == 0 ? path : path + ":" + std::to_string(line);
}

}  // namespace

std::optional<RunConfig> read_run_config(const std::string& path, common::FileSystem* fs,
                                         std::string* error) {
  std::string text;
  // Decoding comes before parsing. The warning is kept for run_report to print, and stays empty
  // for UTF-8 input.
  if (!fs->read_file(path, &text)) {
    *error = "cannot read the configuration " + path;
    return std::nullopt;
  }
  RunConfig config;
  config.path = path;
  common::DecodedText decoded = common::decode_text_file(text);
  config.encoding_warning = common::encoding_warning(path, decoded);
  text = std::move(decoded.utf8);
  for (const common::ConfigLine& line : common::read_config_text(text)) {
    for (const common::ConfigEntry& entry : line.entries) {
      // The first refusal stops the reading, so later lines are never checked.
      if (std::optional<common::ConfigError> refusal = take(line, entry, fs, &config)) {
        *error = refusal->text();
        return std::nullopt;
      }
    }
  }
  // This check waits until every line has been read, because a file key may appear on any line.
  for (const FileKey& key : kFileKeys) {
    if (file_value(&config, key.setting)->empty()) {
      *error = common::ConfigError{path, 0,
                                   std::string("names no ") + key.what + " (no " +
                                       common::config_key_name(key.setting) + " line)"}
                   .text();
      return std::nullopt;
    }
  }
  return config;
}

std::optional<std::vector<transit_engine::WantedTransit>> table_transits(
    const RunConfig& config, const Table& table, const std::string& table_path,
    std::string* error) {
  std::vector<transit_engine::WantedTransit> wanted;
  for (const std::string& title : table.titles) {
    // A title that does not parse is refused in the same way as a combination that is not
    // selected.
    std::optional<common::Combination> c = common::parse_column_title(title);
    if (c && common::is_selected(*c, selection_of(config))) {
      // The codes come from the body and aspect tables, indexed by the parsed combination, and
      // each transit keeps its column's clock.
      wanted.push_back({common::kBodies[c->tp].code, common::kAspects[c->asp].code,
                        common::kBodies[c->np].code, c->clock});
    } else {
      *error = table_path + ":1: the column \"" + title + "\" is not one that " + config.path +
               " selects";
      return std::nullopt;
    }
  }
  // An empty table skips the range check. Only the first and last dates are compared with the
  // range.
  if (table.rows() > 0) {
    long first = common::day_number(table.dates.front());
    long last = common::day_number(table.dates.back());
    if (first < common::day_number(config.start)) {
      *error = table_path + ":2: " + common::format_date(table.dates.front()) +
               " is before the first date of " + line_of(config.path, config.start_line) +
               " (" + common::format_date(config.start) + ")";
      return std::nullopt;
    }
    if (last > common::day_number(config.end)) {
      *error = table_path + ":" + std::to_string(table.rows() + 1) + ": " +
               common::format_date(table.dates.back()) + " is after the last date of " +
               line_of(config.path, config.end_line) + " (" +
               common::format_date(config.end) + ")";
      return std::nullopt;
    }
  }
  return wanted;
}

common::Selection selection_of(const RunConfig& config) {
  common::Selection selection;
  // Each clock gets its own moving bodies, while the natal points and aspects are shared by all
  // clocks.
  selection.moving[common::kTransitClock] = config.tplanets;
  selection.moving[common::kProgressedClock] = config.pplanets;
  selection.moving[common::kDirectedClock] = config.dplanets;
  selection.aspects = config.aspects;
  selection.nplanets = config.nplanets;
  return selection;
}

transit_engine::EventSpan table_span(const Table& table) {
  // Reads front() and back(), so the table must have at least one row. table_events in
  // run_report.cc calls it only after checking the table has rows.
  const common::Date& first = table.dates.front();
  // The end is the day after the last date, worked out through day numbers so that month and year
  // roll over: 31.12.2027 gives 1.1.2028.
  common::Date end = common::date_from_day_number(common::day_number(table.dates.back()) + 1);
  return {static_cast<int>(first.month), static_cast<int>(first.day),
          static_cast<int>(first.year),  static_cast<int>(end.month),
          static_cast<int>(end.day),     static_cast<int>(end.year)};
}

}  // namespace report
