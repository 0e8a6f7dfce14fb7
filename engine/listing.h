// The listing the engine writes: heading lines about the chart and the
// moment, a blank line, then one line per transit in effect, strongest
// first, in Astrolog's -T layout:
//
//   1: trans   Pluto (Cap) Con natal (Cap) Sun       - app 0:32' - power: 350.00
//
// Heading lines never start with a number, so a reader that takes lines
// starting with a number as transits skips them.
#ifndef TRANSIT_ENGINE_LISTING_H_
#define TRANSIT_ENGINE_LISTING_H_

#include <string>
#include <vector>

#include "options.h"
#include "transits.h"

/// One transit line without its newline; `rank` counts from 1.
std::string format_transit_line(int rank, const Transit& transit);

/// Degrees as "d:mm'", minutes cut, not rounded, so an orb never shows as
/// wider than it is.
std::string format_orb(double degrees);

/// Heading, blank line and transit lines, each ending in a newline. Needs
/// the chart and transit day set.
std::string format_listing(const Options& options,
                           const std::vector<Transit>& transits);

#endif  // TRANSIT_ENGINE_LISTING_H_
