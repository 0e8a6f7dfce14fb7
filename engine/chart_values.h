// Reading the values of a chart as people write them on a command line or in
// a chart file: month names, clock times, daylight saving, time zones and
// geographic coordinates. Each parser takes one word and returns its value,
// or nothing when the word is not a valid value of that kind.
#ifndef TRANSIT_ENGINE_CHART_VALUES_H_
#define TRANSIT_ENGINE_CHART_VALUES_H_

#include <optional>
#include <string>

#include "calendar_date.h"
#include "sexagesimal.h"

namespace transit_engine {

/// A decimal number with optional sign, nothing else around it.
using common::parse_number;

/// A whole number with optional sign.
std::optional<int> parse_integer(const std::string& text);

/// 1..12, or an English month name ("Jul", "july"), case-insensitive.
std::optional<int> parse_month(const std::string& text);

/// Hours after midnight in [0, 24): "18:23", "18:23:40", "6:23pm", "6pm",
/// "18.5".
std::optional<double> parse_time(const std::string& text);

/// Hours west of Greenwich: "+8:00", "-10", "5:30", "-5.5", or with a compass
/// letter: "8:00W", "5E", "5:30E", "5E30".
std::optional<double> parse_zone(const std::string& text);

/// Daylight saving offset in hours: "ST" is 0, "DT" is 1, "Autodetect" (any
/// start of it, 2 letters or more) is kDstAutodetect, or hours as for
/// parse_zone without a compass letter.
std::optional<double> parse_dst(const std::string& text);

/// Degrees, west positive: "122W20", "122:20W", "122W20:15", "-2.35".
std::optional<double> parse_longitude(const std::string& text);

/// Degrees, north positive: "47N36", "33:52S", "47.6".
std::optional<double> parse_latitude(const std::string& text);

/// The calendar: Julian before 15 October 1582, Gregorian from then on.
using common::days_in_month;
using common::is_julian_date;
using common::is_valid_date;

/// The years a chart or transit date may have, as Astrolog takes them.
constexpr int kLatestYear = 9999999;
constexpr int kEarliestYear = -9999999;

}  // namespace transit_engine

#endif  // TRANSIT_ENGINE_CHART_VALUES_H_
