// Turning the local clock times of a run into Universal Time: the birth
// moment of the natal chart, and 0:00 of the transit day in the chart's
// zone. Then the transits in effect at that moment.
#ifndef TRANSIT_ENGINE_CHART_MOMENT_H_
#define TRANSIT_ENGINE_CHART_MOMENT_H_

#include <vector>

#include "ephemeris.h"
#include "options.h"
#include "transits.h"

/// Julian day (UT) of the birth: local time + zone west - daylight saving.
double birth_jd_ut(const NatalChart& chart);

/// Julian day (UT) of 0:00 on `day` in the chart's standard zone.
double transit_jd_ut(const NatalChart& chart, const CalendarDay& day);

/// The transits in effect for `options` (chart and transit day set).
std::vector<Transit> transits_for(const Options& options,
                                  const Ephemeris& ephemeris);

#endif  // TRANSIT_ENGINE_CHART_MOMENT_H_
