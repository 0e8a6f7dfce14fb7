// When each wanted transit enters orb, perfects, turns and leaves over a
// span of time, to the second, for the chart and settings a table pass runs
// with. "In orb at a moment" means exactly that the -T listing for that
// moment has the transit's line: the same starting state, astrolog.as,
// switch files and rules (orbs, maximum orbs, one aspect per pair, smart
// cusps) decide it through the listing's own function, so the events and a
// table never contradict each other.
//
// A transit's line appears and disappears only where the transiting body
// crosses a longitude where some aspect's orb reaches its maximum. The search
// samples each body's motion, finds its stations (where the ephemeris'
// longitude speed changes sign) and, between them, where it moves one way
// only, solves for every such longitude crossed: nothing is missed between
// samples, however short the time in orb. Entering and leaving are then
// placed on whole seconds by asking the listing's rule at the seconds on
// both sides, so a listing at any whole second agrees with the events.
//
// Progressed and directed columns are searched the same way on the chart
// their own pass (-Tp) lists, its points moving on real time as
// body_motion.h maps it: a progressed body's stations are events too, a
// directed point never turns.
#ifndef TRANSIT_ENGINE_TRANSIT_EVENTS_H_
#define TRANSIT_ENGINE_TRANSIT_EVENTS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine.h"
#include "table_pass.h"

namespace transit_engine {

// In the order events of the same transit at the same second are listed.
enum class EventKind { kEnters, kExact, kStation, kLeaves, kInOrbAtStart, kInOrbAtEnd };

/// "enters", "exact", "station", "leaves", "in orb at start", "in orb at end".
const char* event_word(EventKind kind);

/// Three-letter codes as in a table's column title: "Sun", "Con", "Moo",
/// and the clock that moves the first.
struct WantedTransit {
  std::string transiting, aspect, natal;
  common::Clock clock = common::kTransitClock;
};

struct TransitEvent {
  // Seconds since 1970-01-01T00:00:00Z (UT). Exact passes and stations are
  // rounded to the nearest second; entering (leaving) is the first whole
  // second at which the listing has (no longer has) the line, so within a
  // second of the true crossing.
  std::int64_t ut_seconds = 0;
  EventKind kind = EventKind::kExact;
  std::size_t wanted = 0;  // index into the wanted list
  double orb = 0;          // unsigned degrees; the maximum orb at enters and leaves
  bool retrograde = false;  // the transiting body's motion then; at a station the motion it turns to
};

/// From 0:00 local of the first date to 0:00 local of the end date, each
/// placed as `-T M D Y` places it with the settings in force (zone,
/// daylight saving).
struct EventSpan {
  int first_month, first_day, first_year, end_month, end_day, end_year;
};

struct EventSearchResult {
  int exit_code = 0;
  std::string error;
  std::vector<std::string> warnings;
  // Local clock minus UT at the -T moments (zone and daylight saving in
  // force), for showing local times.
  double local_offset_hours = 0;
  // In time order; at the same second in wanted-list order, then in the
  // order of EventKind.
  std::vector<TransitEvent> events;
};

/// `pass` names the table pass's files; each moment is read with the table
/// pass's own arguments for its day (table_pass.h), a clock's with that
/// clock's pass. A wanted transit the
/// settings never list (object or aspect off) has no events; an unknown
/// code is an error (exit code 1).
EventSearchResult find_transit_events(const common::TablePass& pass,
                                      EngineContext& context, const EventSpan& span,
                                      const std::vector<WantedTransit>& wanted);

/// The same, each event handed to `sink` in time order as soon as it is
/// certain, `events` left empty: the search itself holds about a month of
/// events, whatever the span's length. After an error (exit code 1) some
/// events may have been handed on already.
using EventSink = std::function<void(const TransitEvent&)>;
EventSearchResult find_transit_events(const common::TablePass& pass,
                                      EngineContext& context, const EventSpan& span,
                                      const std::vector<WantedTransit>& wanted,
                                      const EventSink& sink);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_TRANSIT_EVENTS_H_
