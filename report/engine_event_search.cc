// The event search of the engine built into this program.
#include <cmath>
#include <cstdio>

#include "body_motion.h"
#include "engine.h"
#include "engine_program.h"
#include "event_search.h"
#include "table_pass.h"

namespace report {

namespace {

// A new engine context started from the folder that the query's program would start in; for the
// built-in engine this is this program's own folder.
std::unique_ptr<transit_engine::EngineContext> context_for(const EventQuery& query) {
  return transit_engine::program_context(
      startup_folder(query.program, transit_engine::running_program_folder()));
}

// The chart as the table pass's run on the span's first day reads it.
transit_engine::ChartRequest natal_request(const EventQuery& query,
                                           transit_engine::EngineContext& context) {
  // The span's first day, passed in day, month, year order, so the arguments are those of the
  // table pass's run on that day.
  common::Date first{static_cast<uint32_t>(query.span.first_day),
                     static_cast<uint32_t>(query.span.first_month),
                     static_cast<uint32_t>(query.span.first_year)};
  std::vector<std::string> args = common::table_pass_arguments(query.pass, first);
  std::vector<std::string> warnings;
  // Any warnings from reading the arguments are collected here and not passed on.
  transit_engine::RunRequest request = transit_engine::read_run_request(args, context, &warnings);
  return transit_engine::chart_request(*request.natal, request.settings,
                                       request.settings.objects.natal_hidden);
}

}  // namespace

EventSearch engine_event_search() {
  return [](const EventQuery& query) {
    // Each search builds its own context, so no engine state is carried from one query to the
    // next.
    std::unique_ptr<transit_engine::EngineContext> context = context_for(query);
    return transit_engine::find_transit_events(query.pass, *context, query.span, query.wanted);
  };
}

ChartIdentity engine_chart_identity() {
  return [](const EventQuery& query, std::string* error) -> std::optional<std::string> {
    // Engine failures become the message in error and an empty result instead of an exception.
    try {
      std::unique_ptr<transit_engine::EngineContext> context = context_for(query);
      transit_engine::ChartRequest natal = natal_request(query, *context);
      // Rounded, so that the last bits of another system's arithmetic do not
      // make another chart.
      char text[160];
      // The moment is rounded to whole seconds and the place to millionths of a degree, with
      // longitude counted positive to the west. The test's 16E22 becomes -16366667.
      std::snprintf(text, sizeof text, "natal %lld UT, %lld W, %lld N, %s nodes, %s fortune",
                    static_cast<long long>(
                        std::llround(transit_engine::seconds_of_julian_day(natal.jd_ut))),
                    static_cast<long long>(std::llround(natal.longitude_west * 1e6)),
                    static_cast<long long>(std::llround(natal.latitude * 1e6)),
                    natal.rules.true_nodes ? "true" : "mean",
                    natal.rules.fortune_checks_night ? "night" : "day");
      return std::string(text);
    } catch (const std::exception& e) {
      *error = e.what();
      return std::nullopt;
    }
  };
}

}  // namespace report
