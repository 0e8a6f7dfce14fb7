// The configuration a table was made with, as the report needs it to compute
// the table's events: the files of the table pass (the settings file and the
// chart), the program that computed the table (whose folder holds the
// startup settings Astrolog reads), the date range and the selected
// combinations. Its text is read as every program reads a configuration
// (config_text.h), so its paths mean what they meant to the run (relative
// to the current folder).
//
// Every refusal names the file and, where one line is to blame, the line.
#ifndef VANTELORIX_REPORT_RUN_CONFIG_H_
#define VANTELORIX_REPORT_RUN_CONFIG_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_system.h"
#include "table.h"
#include "table_pass.h"
#include "transit_events.h"

namespace report {

struct RunConfig {
  std::string path;
  std::string program;          // astrolog_commandline=
  common::TablePass table_pass;  // astrolog_datfile= and input_data=
  common::Date start, end;
  std::uint32_t start_line = 0, end_line = 0;  // 0: no such line
  std::uint32_t tplanets = 0, aspects = 0, nplanets = 0;
  std::uint32_t pplanets = 0, dplanets = 0;  // progressed and directed bodies
  std::string encoding_warning;  // the file was not UTF-8; empty when it was
};

// Nothing, with the message in error, for a file that cannot be read, that
// names no program, chart or settings file, or whose files cannot be read
// (the first in the order the run checked them).
std::optional<RunConfig> read_run_config(const std::string& path, common::FileSystem* fs,
                                         std::string* error);

// What the event search is asked for: one transit per column of the table,
// in column order, each on its column's clock. Nothing, with the message, when a column is not one the
// configuration selects or a row lies outside its date range.
std::optional<std::vector<transit_engine::WantedTransit>> table_transits(
    const RunConfig& config, const Table& table, const std::string& table_path,
    std::string* error);

// What the configuration selects, every clock's moving bodies.
common::Selection selection_of(const RunConfig& config);

// From 0:00 of the table's first date to 0:00 of the day after its last.
transit_engine::EventSpan table_span(const Table& table);

}  // namespace report

#endif  // VANTELORIX_REPORT_RUN_CONFIG_H_
