// The seam to the event search: the run hands it what to search and gets the
// events back, so that the report's tests give it a list of their own. The
// real search runs the engine inside this program with the startup folders
// the table's program would have used.
#ifndef VANTELORIX_REPORT_EVENT_SEARCH_H_
#define VANTELORIX_REPORT_EVENT_SEARCH_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "table_pass.h"
#include "transit_events.h"

namespace report {

struct EventQuery {
  common::TablePass pass;  // the table pass's files
  std::string program;     // astrolog_commandline=, "builtin" or a program's path
  transit_engine::EventSpan span;
  std::vector<transit_engine::WantedTransit> wanted;
};

using EventSearch = std::function<transit_engine::EventSearchResult(const EventQuery&)>;

// The engine's search; empty when this program was built without the engine.
EventSearch engine_event_search();

// What a calendar's UIDs keep of the chart: the natal chart that the query's
// arguments make, as the engine places it (its moment in UT to the second,
// its place to a millionth of a degree, the rules that decide positions).
// It is the same for the same chart however its path is written, on every
// system, and changes with the birth data or with settings that move the
// chart (a zone read before it, true or mean nodes). Nothing, with the
// engine's message in `error`, when the arguments make no chart.
using ChartIdentity =
    std::function<std::optional<std::string>(const EventQuery&, std::string* error)>;

// The engine's; empty when this program was built without the engine.
ChartIdentity engine_chart_identity();

// The folder where the table's program looks first for its startup settings
// file and for relative -i files: that of the program named, or `own_folder`
// (this program's) for the engine inside vantelorix.
std::string startup_folder(const std::string& program, const std::string& own_folder);

// The events of the table's columns, with the local clock of its -T moments.
struct ReportEvents {
  std::vector<transit_engine::TransitEvent> events;  // `wanted` is the column
  double offset_hours = 0;
};

}  // namespace report

#endif  // VANTELORIX_REPORT_EVENT_SEARCH_H_
