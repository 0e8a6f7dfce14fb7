// vantelorix-report with a made-up event list instead of the engine's
// search, for the tests that read its outputs with outside programs:
//   fake_events_report EVENTS OFFSET_HOURS REPORT_ARGUMENTS...
// EVENTS holds one event a line: "column;kind;UT seconds;orb;r" (r for
// retrograde, d for direct), kind as the events file names it.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_system.h"
#include "run_report.h"

namespace {

transit_engine::EventKind kind_of(const std::string& word) {
  using transit_engine::EventKind;
  for (EventKind kind : {EventKind::kEnters, EventKind::kExact, EventKind::kStation,
                         EventKind::kLeaves, EventKind::kInOrbAtStart, EventKind::kInOrbAtEnd}) {
    if (word == transit_engine::event_word(kind)) return kind;
  }
  std::cerr << "fake_events_report: unknown event " << word << "\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: fake_events_report EVENTS OFFSET_HOURS REPORT_ARGUMENTS...\n";
    return 2;
  }
  transit_engine::EventSearchResult result;
  result.local_offset_hours = std::stod(argv[2]);
  std::ifstream in(argv[1]);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string column, kind, ut, orb, motion;
    std::getline(fields, column, ';');
    std::getline(fields, kind, ';');
    std::getline(fields, ut, ';');
    std::getline(fields, orb, ';');
    std::getline(fields, motion, ';');
    result.events.push_back({std::stoll(ut), kind_of(kind), std::stoul(column), std::stod(orb),
                             motion == "r"});
  }
  std::vector<std::string> args(argv + 3, argv + argc);
  std::string error;
  std::optional<report::Options> options = report::parse_command_line(args, &error);
  if (!options) {
    std::cerr << "fake_events_report: " << error << "\n";
    return 2;
  }
  report::ReportEnv env{[&](const report::EventQuery&) { return result; },
                        [] { return std::int64_t{1800000000}; }};
  common::RealFileSystem fs;
  return report::run_report(*options, &fs, std::cout, std::cerr, env);
}
