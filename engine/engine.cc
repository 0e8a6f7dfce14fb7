#include "engine.h"

#include "listing.h"
#include "transits.h"

namespace transit_engine {
namespace {

void read_startup_file(EngineContext& context, RunRequest* request,
                       std::vector<std::string>* warnings) {
  for (const std::string& folder : context.startup_folders()) {
    if (folder.empty()) continue;
    std::string path = folder + "/astrolog.as";
    std::optional<std::string> text = context.files().read(path);
    if (!text) continue;
    if (std::optional<std::string> warning =
            apply_startup_file(*text, path, context.files(), request))
      warnings->push_back(*warning);
    return;
  }
}

double chart_jd_ut(const ChartInfo& chart) {
  return julian_day_ut(chart.date.year, chart.date.month, chart.date.day,
                       chart.time + chart.zone - effective_dst(chart.dst));
}

ChartPositions place_chart(const Ephemeris& ephemeris, const ChartInfo& chart,
                           const Settings& settings,
                           const std::array<bool, kObjectSlots>& hidden) {
  std::array<bool, object::kLastCusp + 1> wanted{};
  for (int i = 0; i <= object::kLastCusp; ++i) wanted[i] = !hidden[i];
  PositionRules rules{settings.true_nodes, settings.fortune_checks_night};
  return ephemeris.chart(chart_jd_ut(chart), chart.longitude, chart.latitude, rules, wanted);
}

}  // namespace

EngineContext::EngineContext(SwitchFiles files, std::vector<std::string> startup_folders)
    : files_(std::move(files)), startup_folders_(std::move(startup_folders)) {}

const Ephemeris& EngineContext::ephemeris() {
  if (!ephemeris_) ephemeris_ = std::make_unique<Ephemeris>();
  return *ephemeris_;
}

EngineResult run_engine(const std::vector<std::string>& args, EngineContext& context) {
  EngineResult result;
  RunRequest request;
  request.settings = installed_settings();
  try {
    read_startup_file(context, &request, &result.warnings);
    apply_switch_line(args, "", context.files(), &request);
    check_request(request);
    const Settings& settings = request.settings;
    ChartPositions natal = place_chart(context.ephemeris(), *request.natal, settings,
                                       settings.objects.natal_hidden);
    ChartPositions moving = place_chart(context.ephemeris(), *request.transit, settings,
                                        settings.objects.transit_hidden);
    result.listing = format_listing(request, find_transits(moving, natal, settings),
                                    moving, natal);
    result.output_path = request.output_path;
  } catch (const std::exception& error) {
    result.exit_code = 1;
    result.error = error.what();
    result.listing.clear();
  }
  return result;
}

}  // namespace transit_engine
