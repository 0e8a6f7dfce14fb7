// A refusal that ends an engine run: a switch or file the engine will not
// take, an object the ephemeris cannot place, a wanted transit it does not
// know. It is thrown only to unwind the run to its entry (run_engine,
// find_transit_events), which turns it into the result's message and exit
// code 1; what() is the whole message, with Astrolog's wording where
// Astrolog has one.
#ifndef TRANSIT_ENGINE_ENGINE_ERROR_H_
#define TRANSIT_ENGINE_ENGINE_ERROR_H_

#include <stdexcept>

namespace transit_engine {

struct EngineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_ENGINE_ERROR_H_
