// Applying Astrolog's switches to a run request, in the order they are read:
// the command line from left to right, each switch file (-i) at its place,
// each switch taking its values from its own line. What each switch does is
// Astrolog 7.80's: charts, zones and places; objects, aspects, orbs and
// weights; the transit moment; the approach word; where the listing goes.
//
// Switches that only tune displays this engine does not draw are taken with
// their values and passed over. A switch Astrolog does not know, or one that
// would change the listing in a way not implemented here, is refused.
#ifndef TRANSIT_ENGINE_SWITCHES_H_
#define TRANSIT_ENGINE_SWITCHES_H_

#include <optional>
#include <string>
#include <vector>

#include "settings.h"
#include "switch_call.h"
#include "switch_file_cache.h"
#include "switch_text.h"

namespace transit_engine {

/// Applies the words of one line (the whole command line counts as one) to
/// `request`; `file` is empty for the command line. Throws EngineError.
void apply_switch_line(const SwitchLine& words, const std::string& file,
                       SwitchFileCache& files, RunRequest* request);

/// Applies the startup settings file astrolog.as. As in Astrolog, an error
/// there only stops the reading of that file: false, with the message in
/// `*warning`, for the run to show as a warning.
bool apply_startup_file(const SwitchFile& text, const std::string& file, SwitchFileCache& files,
                        RunRequest* request, std::string* warning);

/// What must hold once every switch is read: a natal chart, the -T listing
/// on, no display on that the engine does not draw, and only objects it can
/// place. Throws EngineError.
void check_request(const RunRequest& request);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_SWITCHES_H_
