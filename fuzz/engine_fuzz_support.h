// What the engine's fuzz targets share: a run request read from in-memory
// switch files, as transit-engine reads them before it computes anything,
// and the checks that hold for any request the engine accepts.
#ifndef VANTELORIX_FUZZ_ENGINE_FUZZ_SUPPORT_H_
#define VANTELORIX_FUZZ_ENGINE_FUZZ_SUPPORT_H_

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chart_values.h"
#include "ephemeris.h"
#include "listing.h"
#include "settings.h"
#include "switch_file_cache.h"
#include "switches.h"

namespace fuzz_support {

using namespace transit_engine;

// The demo's chart and settings, the files the fuzzed one is read with.
inline const char kChartFile[] =
    "@0102  ; Natal chart\n/qb Mar 14 1988 7:45am ST -1:00 16E22 48N12\n"
    "/zi \"Mira Example\" \"Lindenau\"\n";
inline const char kSettingsFile[] =
    "@0102\n-z -1:00\n-z0 0\n-A 5\n-Ao 1 7\n-Ao 4 6\n-Ao 5 5\n-YQ 0\n";

inline SwitchFiles files_in_memory(std::map<std::string, std::string> files) {
  return SwitchFiles{[files](const std::string& path) -> std::optional<std::string> {
                       auto found = files.find(path);
                       if (found == files.end()) return std::nullopt;
                       return found->second;
                     },
                     ""};
}

inline void check_chart(const ChartInfo& chart) {
  if (!is_valid_date(chart.date.year, chart.date.month, chart.date.day)) abort();
  for (double value : {chart.time, chart.dst, chart.zone, chart.longitude, chart.latitude})
    if (!std::isfinite(value)) abort();
}

// Everything the engine does with an accepted request before the
// ephemeris: the checks, the instant of each chart and the listing's
// heading.
inline void use_request(const RunRequest& request) {
  try {
    check_request(request);
  } catch (const EngineError&) {
    return;
  }
  check_chart(*request.natal);
  check_chart(*request.transit);
  const ChartInfo& natal = *request.natal;
  double jd = julian_day_ut(natal.date.year, natal.date.month, natal.date.day,
                            natal.time + natal.zone - effective_dst(natal.dst));
  if (!std::isfinite(jd)) abort();
  std::string heading = format_chart_heading(natal, request.name, request.place);
  if (heading.empty() || heading.back() != '\n') abort();
  std::string empty = format_listing(request, {}, ChartPositions{}, ChartPositions{});
  if (empty.find("Empty transit list.") == std::string::npos) abort();
}

// Reads the arguments as transit-engine does; a refused switch ends the
// reading as it ends a run.
inline void read_and_use(const std::vector<std::string>& args,
                         std::map<std::string, std::string> files) {
  SwitchFileCache cache(files_in_memory(std::move(files)));
  RunRequest request;
  request.settings = installed_settings();
  try {
    apply_switch_line(args, "", cache, &request);
  } catch (const EngineError&) {
    return;
  }
  use_request(request);
}

}  // namespace fuzz_support

#endif  // VANTELORIX_FUZZ_ENGINE_FUZZ_SUPPORT_H_
