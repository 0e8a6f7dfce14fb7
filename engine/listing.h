// The listing the engine writes, in Astrolog 7.80's -T layout: a heading
// about the natal chart, a blank line, the moment of the transits, one line
// per transit strongest first, then a blank line and the summary (sum and
// average power, the count of each aspect, the count of each natal object):
//
//   Astrolog 7.80 chart for Mira Example
//   Mon Mar 14, 1988  7:45am (ST Zone 1E) Lindenau  16:22E 48:12N
//
//   Transits at: Sun Mar  7, 2027 12:00am (ST Zone 1E)
//     1: trans  Uranus (Gem) Tri natal (Aqu) Moon       - pos 1:00' - power: 128.30
//
// Lines are never cut at a screen width (Astrolog's stock settings cut them
// at 79 columns, which can drop the last digit of a power).
#ifndef TRANSIT_ENGINE_LISTING_H_
#define TRANSIT_ENGINE_LISTING_H_

#include <string>
#include <vector>

#include "ephemeris.h"
#include "settings.h"
#include "transits.h"

namespace transit_engine {

/// Degrees as "d:mm'", minutes cut, not rounded, so an orb never shows as
/// wider than it is.
std::string format_orb(double degrees);

/// One transit line without its newline; `rank` counts from 1. `side` names
/// the moving chart: "trans", or "progr" in the listing of -Tp.
std::string format_transit_line(int rank, const Transit& transit,
                                const ChartPositions& moving,
                                const ChartPositions& natal, const char* side = "trans");

/// The two heading lines of a chart (one when it has neither name nor place).
std::string format_chart_heading(const ChartInfo& chart, const std::string& name,
                                 const std::string& place);

/// The whole listing, each line ending in a newline. Needs the natal chart
/// and the transit moment set.
std::string format_listing(const RunRequest& request,
                           const std::vector<Transit>& transits,
                           const ChartPositions& moving,
                           const ChartPositions& natal);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_LISTING_H_
