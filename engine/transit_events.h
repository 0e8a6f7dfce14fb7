// The moments at which transits enter orb, perfect, station and leave orb.
// (Stand-in with the final interface until the search itself is in.)
#ifndef TRANSIT_ENGINE_TRANSIT_EVENTS_H_
#define TRANSIT_ENGINE_TRANSIT_EVENTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine.h"

namespace transit_engine {

enum class EventKind { kEnters, kExact, kStation, kLeaves, kInOrbAtStart, kInOrbAtEnd };
const char* event_word(EventKind kind);
struct WantedTransit {
  std::string transiting, aspect, natal;
};
struct TransitEvent {
  std::int64_t ut_seconds;
  EventKind kind;
  std::size_t wanted;
  double orb;
  bool retrograde;
};
struct EventSpan {
  int first_month, first_day, first_year, end_month, end_day, end_year;
};
struct EventSearchResult {
  int exit_code = 0;
  std::string error;
  std::vector<std::string> warnings;
  double local_offset_hours = 0;
  std::vector<TransitEvent> events;
};
EventSearchResult find_transit_events(const std::vector<std::string>& args, EngineContext& context,
                                      const EventSpan& span, const std::vector<WantedTransit>& wanted);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_TRANSIT_EVENTS_H_
