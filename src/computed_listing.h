// The transit lines of a listing the engine inside this program computed,
// as the listing reader reads them from the listing's text, taken straight
// from the transits found: a table of thousands of days then writes and
// reads no listing text for its days. A line the reader would take apart
// otherwise (an object whose name is two words, such as "North Node") is
// written and read as text, so the table gets the same either way.
#ifndef VANTELORIX_COMPUTED_LISTING_H_
#define VANTELORIX_COMPUTED_LISTING_H_

#include <vector>

#include "engine.h"
#include "listing_reader.h"

namespace vantelorix {

/// The lines of format_run(run) that read_listing_entry() reads, in order,
/// as it reads them, but for lines that name no row of the table: with
/// add_entries() they give a day what add_listing() gives it from the text.
void computed_listing_entries(const transit_engine::ComputedRun& run,
                              std::vector<ListingEntry>* entries);

}  // namespace vantelorix

#endif  // VANTELORIX_COMPUTED_LISTING_H_
