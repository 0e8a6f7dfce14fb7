// Finding the transits in effect the way Astrolog 7.80 finds them: every
// pair of a listed transiting body and a listed natal point gets at most one
// aspect, the first in aspect order whose orb is strictly below its maximum
// orb, and a power from the weights. Pure arithmetic on positions, so it is
// tested on constructed positions without an ephemeris.
//
// Maximum orb: min(aspect orb, maximum orb of each body) + the orb addition
// of each body. Power: transit weight x natal weight / 4 x aspect weight x
// (1 - orb / maximum orb).
#ifndef TRANSIT_ENGINE_TRANSITS_H_
#define TRANSIT_ENGINE_TRANSITS_H_

#include <optional>
#include <vector>

#include "ephemeris.h"
#include "settings.h"

namespace transit_engine {

struct Transit {
  int transiting;  // object numbers
  int aspect;
  int natal;
  double offset;  // separation minus the aspect's angle, degrees
  double power;
  const char* word;  // "pos", "app", "wax" ...
};

/// Largest orb at which `aspect` between objects `a` and `b` counts.
double max_orb(const Settings& settings, int aspect, int a, int b);

/// The word before the orb, as chosen by `settings.orb_word`.
const char* orb_word(OrbWord kind, const ObjectPosition& moving,
                     const ObjectPosition& natal, double offset);

/// The line a pair of a transiting body and a natal point gets in the
/// listing, if any: the first aspect in order whose orb is strictly below
/// its maximum orb. Whether both objects are listed is the caller's affair.
std::optional<Transit> transit_of_pair(const Settings& settings, int transiting, int natal,
                                       const ObjectPosition& moving,
                                       const ObjectPosition& fixed);

/// Every transit in effect between the listed objects, strongest first; on
/// equal power the pair met later (transiting body, then natal point, each
/// by number) comes first.
std::vector<Transit> find_transits(const ChartPositions& moving,
                                   const ChartPositions& natal,
                                   const Settings& settings);

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_TRANSITS_H_
