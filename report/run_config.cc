#include "run_config.h"

#include <string_view>

#include "bodies.h"
#include "builtin_runner.h"
#include "config.h"
#include "console.h"
#include "error_exit.h"
#include "text_lines.h"

namespace report {

namespace {

// The lines of the configuration that hold `key`, as the reader finds keys
// (anywhere in a line; comment lines and lines too short passed over).
std::vector<std::uint32_t> lines_with(std::string_view text, std::string_view key) {
  std::vector<std::uint32_t> found;
  common::TextLines lines(text);
  common::TextLine line;
  std::uint32_t number = 0;
  while (lines.next(&line)) {
    ++number;
    std::string_view t = line.text.substr(0, line.text.find('\0'));
    if (t.size() + (line.ended ? 1 : 0) < 2 || t[0] == '#') continue;
    if (t.find(key) != std::string_view::npos) found.push_back(number);
  }
  return found;
}

// The line that gave `key` the value `value`: the reader stops at the first
// value it cannot use, so the first line holding both.
std::string where(const std::string& path, std::string_view text, std::string_view key,
                  const std::string& value) {
  common::TextLines lines(text);
  common::TextLine line;
  std::uint32_t number = 0;
  for (std::uint32_t wanted : lines_with(text, key)) {
    while (number < wanted && lines.next(&line)) ++number;
    if (line.text.find(value) != std::string_view::npos) {
      return path + ":" + std::to_string(wanted);
    }
  }
  return path;
}

struct FileKey {
  const char* key;
  std::string vantelorix::Settings::*value;
  const char* what;
};

const FileKey kFileKeys[] = {
    {"astrolog_commandline=", &vantelorix::Settings::commandline, "the program"},
    {"input_data=", &vantelorix::Settings::input_data, "the chart"},
    {"astrolog_datfile=", &vantelorix::Settings::astrolog_datfile, "the settings file"},
};

std::string line_of(const std::string& path, std::uint32_t line) {
  return line == 0 ? path : path + ":" + std::to_string(line);
}

}  // namespace

std::vector<std::string> RunConfig::engine_args() const {
  return {"-i", settings_file, "-i", chart, "-R"};
}

std::optional<RunConfig> read_run_config(const std::string& path, common::FileSystem* fs,
                                         std::string* error) {
  std::string text;
  if (!fs->read_file(path, &text)) {
    *error = "cannot read the configuration " + path;
    return std::nullopt;
  }
  vantelorix::Settings settings;
  vantelorix::StringConsole quiet;
  try {
    vantelorix::read_configuration(text, path, &settings, &quiet, fs);
  } catch (const vantelorix::ErrorExit&) {
    // The reader stopped at the first file it cannot open.
    for (const FileKey& key : kFileKeys) {
      const std::string& value = settings.*key.value;
      bool builtin = key.value == &vantelorix::Settings::commandline &&
                     value == vantelorix::kBuiltinProgram;
      if (!value.empty() && !builtin && !fs->can_read(value)) {
        *error = where(path, text, key.key, value) + ": cannot read " + key.what + " " + value;
        return std::nullopt;
      }
    }
    *error = path + ": cannot read a file it names";
    return std::nullopt;
  }
  for (const FileKey& key : kFileKeys) {
    if ((settings.*key.value).empty()) {
      *error = path + ": names no " + std::string(key.what).substr(4) + " (no " + key.key +
               " line)";
      return std::nullopt;
    }
  }
  RunConfig config;
  config.path = path;
  config.program = settings.commandline;
  config.chart = settings.input_data;
  config.settings_file = settings.astrolog_datfile;
  config.start = settings.start;
  config.end = settings.end;
  std::vector<std::uint32_t> starts = lines_with(text, "date_start=");
  std::vector<std::uint32_t> ends = lines_with(text, "date_end=");
  config.start_line = starts.empty() ? 0 : starts.back();
  config.end_line = ends.empty() ? 0 : ends.back();
  config.tplanets = settings.tplanets;
  config.aspects = settings.aspects;
  config.nplanets = settings.nplanets;
  return config;
}

std::optional<std::vector<transit_engine::WantedTransit>> table_transits(
    const RunConfig& config, const Table& table, const std::string& table_path,
    std::string* error) {
  std::vector<transit_engine::WantedTransit> wanted;
  std::vector<vantelorix::Combination> selected =
      vantelorix::selected_combinations(config.tplanets, config.aspects, config.nplanets);
  for (const std::string& title : table.titles) {
    bool found = false;
    for (const vantelorix::Combination& c : selected) {
      std::string tp = vantelorix::kBodies[c.tp].code;
      std::string asp = vantelorix::kAspects[c.asp].code;
      std::string np = vantelorix::kBodies[c.np].code;
      if (title == "t" + tp + " " + asp + " n" + np) {
        wanted.push_back({tp, asp, np});
        found = true;
        break;
      }
    }
    if (!found) {
      *error = table_path + ":1: the column \"" + title + "\" is not one that " + config.path +
               " selects";
      return std::nullopt;
    }
  }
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

transit_engine::EventSpan table_span(const Table& table) {
  const common::Date& first = table.dates.front();
  common::Date end = common::date_from_day_number(common::day_number(table.dates.back()) + 1);
  return {static_cast<int>(first.month), static_cast<int>(first.day),
          static_cast<int>(first.year),  static_cast<int>(end.month),
          static_cast<int>(end.day),     static_cast<int>(end.year)};
}

}  // namespace report
