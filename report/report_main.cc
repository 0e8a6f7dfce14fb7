// vantelorix-report: turns a table written by vantelorix into the windows of
// each transit (first day, peak, last day) and an HTML report with charts.

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "console_setup.h"
#include "file_system.h"
#include "run_report.h"
#include "version.h"

int main(int argc, char** argv) {
  // Paths and titles are UTF-8.
  common::set_up_console();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<report::Options> options = report::parse_command_line(args, &error);
  if (!options) {
    std::cerr << "vantelorix-report: " << error << "\n\n" << report::kUsage;
    return 1;
  }
  if (options->version) {
    std::cout << "vantelorix-report " << common::kVersion << "\n";
    return 0;
  }
  if (options->help) {
    std::cout << report::kUsage;
    return 0;
  }
  common::RealFileSystem fs;
  report::ReportEnv env{report::engine_event_search(),
                        [] { return static_cast<std::int64_t>(std::time(nullptr)); },
                        report::engine_chart_identity()};
  return report::run_report(*options, &fs, std::cout, std::cerr, env);
}
