/*
 * Converts a chart's local clock times to Julian days in UT, then lists the transits: natal points
 * placed at the birth moment and transiting bodies at 0:00 of the transit day, both at the chart's
 * place, compared by find_transits.
 */
#include "chart_moment.h"

#include <vector>

double birth_jd_ut(const NatalChart& chart) {
  return julian_day_ut(chart.date.year, chart.date.month, chart.date.day,
                       chart.time + chart.zone - chart.dst);
}

// Only the zone is added to the 0:00 hour; chart.dst is left out, so the transit day's midnight is
// taken in standard time.
double transit_jd_ut(const NatalChart& chart, const CalendarDay& day) {
  return julian_day_ut(day.year, day.month, day.day, chart.zone);
}

std::vector<Transit> transits_for(const Options& options,
                                  const Ephemeris& ephemeris) {
  // Both options.chart and options.transit_day are dereferenced without a check, so callers must
  // set them.
  const NatalChart& chart = *options.chart;
  std::vector<BodyPosition> natal = ephemeris.positions(
      std::vector<Body>(kNatalPoints.begin(), kNatalPoints.end()),
      birth_jd_ut(chart), chart.longitude, chart.latitude);
  std::vector<BodyPosition> moving = ephemeris.positions(
      std::vector<Body>(kTransitingBodies.begin(), kTransitingBodies.end()),
      transit_jd_ut(chart, *options.transit_day), chart.longitude,
      chart.latitude);
  return find_transits(moving, natal, options.aspects);
}
