// The event search of the engine built into this program.
#include "engine_program.h"
#include "event_search.h"

namespace report {

EventSearch engine_event_search() {
  return [](const EventQuery& query) {
    std::unique_ptr<transit_engine::EngineContext> context = transit_engine::program_context(
        startup_folder(query.program, transit_engine::running_program_folder()));
    return transit_engine::find_transit_events(query.pass, *context, query.span, query.wanted);
  };
}

}  // namespace report
