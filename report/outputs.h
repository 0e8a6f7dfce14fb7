// The files a report run can write, as one list: each output's options on
// the command line, its default path, its name in messages, how it is
// written and how the run announces it. Parsing, the checks that no two
// outputs are the same file, the staging of every file and the final
// replace all go through this list, so an output added here takes part in
// all of them.
#ifndef VANTELORIX_REPORT_OUTPUTS_H_
#define VANTELORIX_REPORT_OUTPUTS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"
#include "event_search.h"
#include "exact_windows.h"
#include "span_powers.h"
#include "replacing_file.h"
#include "table.h"
#include "transit_windows.h"

namespace report {

// Everything an output is made from.
struct ReportContent {
  const Table& table;
  const std::vector<Window>& windows;
  std::string source_name;  // how the report names the table
  // With a configuration: the events and the exact windows; null without.
  const ReportEvents* events = nullptr;
  const std::vector<ExactWindow>* exact = nullptr;
  // The sampled powers of each window the page draws (the exact ones with a
  // configuration), gathered as the table was read; null: from the table.
  const std::vector<SpanPowers>* curves = nullptr;
  std::string chart;        // what identifies the chart (event_search.h's ChartIdentity)
  std::int64_t stamp = 0;   // when the outputs are made, UT seconds
};

struct Output {
  std::vector<std::string> flags;  // e.g. "-o", "--output"
  std::string Options::*path;      // empty: not written
  // Gives the path when the option is not given; null: written only when asked.
  std::string (*default_path)(const std::string& table_path);
  const char* noun;   // "the report and the summary cannot both be ..."
  const char* label;  // "Summary: PATH" once written
  common::ReplacingFile::Content content;
  bool needs_config;  // made from the events, which need --config
  // Writes the output into `file`, which is open; false with the reason.
  bool (*write)(const ReportContent& content, common::ReplacingFile* file,
                std::string* error);
};

// In the order they are staged, replaced and announced.
const std::vector<Output>& report_outputs();

}  // namespace report

#endif  // VANTELORIX_REPORT_OUTPUTS_H_
