#include "transit_events.h"

namespace transit_engine {

const char* event_word(EventKind kind) {
  switch (kind) {
    case EventKind::kEnters: return "enters";
    case EventKind::kExact: return "exact";
    case EventKind::kStation: return "station";
    case EventKind::kLeaves: return "leaves";
    case EventKind::kInOrbAtStart: return "in orb at start";
    case EventKind::kInOrbAtEnd: return "in orb at end";
  }
  return "";
}

EventSearchResult find_transit_events(const std::vector<std::string>&, EngineContext&,
                                      const EventSpan&, const std::vector<WantedTransit>&) {
  EventSearchResult result;
  result.exit_code = 1;
  result.error = "the event search is not in this build";
  return result;
}

}  // namespace transit_engine
