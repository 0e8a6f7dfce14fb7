// A chart of a list as an Astrolog chart file, the kind vantelorix takes as
// its input_data: "@0102", a "/qb" line (month, day, year, clock time,
// daylight saving, zone in hours WEST as Astrolog counts, longitude,
// latitude) and a "/zi" line with the name and place. Coordinates are
// written as Astrolog writes them, to the second of arc.
#ifndef VANTELORIX_BATCH_CHART_FILE_H_
#define VANTELORIX_BATCH_CHART_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "chart_list.h"

namespace vantelorix {

/// The chart file's text, lines ending in LF. A chart whose table has a
/// range of its own (`dates`, such as "2027-01-01 to 2027-03-02") records
/// it in a comment that same_chart_data compares, so that a chart whose
/// range changed is computed again.
std::string astrolog_chart_file(const ChartEntry& chart, std::string_view dates = "");

/// Whether two chart files hold the same chart: the same lines once
/// Astrolog's comments (from a ';' outside quotes) and blank lines are left
/// out, but for the comment of the table's own range, so that the list's name and line, which the comment records, do
/// not matter.
bool same_chart_data(std::string_view a, std::string_view b);

/// "16E22", "122W20:15", "48N12": degrees, letter, minutes, seconds when
/// not zero; rounded to the second.
std::string astrolog_degrees(double degrees, char positive, char negative);

/// Hours west as Astrolog counts them, from hours east: +1 gives "-1:00",
/// -5 gives "5:00", +5.5 gives "-5:30"; seconds when not zero.
std::string astrolog_zone(double zone_east);

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_CHART_FILE_H_
