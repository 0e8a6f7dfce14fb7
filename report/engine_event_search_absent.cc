// Built without the engine: there is no event search.
#include "event_search.h"

namespace report {

EventSearch engine_event_search() { return {}; }

ChartIdentity engine_chart_identity() { return {}; }

}  // namespace report
