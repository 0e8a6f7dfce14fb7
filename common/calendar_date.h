// The calendar of charts, as Astrolog counts it: the Julian calendar before
// the Gregorian reform of 15 October 1582, the Gregorian from then on. The
// chart readers of the engine and of the batch check their dates here and
// the batch turns a local date into the Julian day with it.
#ifndef VANTELORIX_COMMON_CALENDAR_DATE_H_
#define VANTELORIX_COMMON_CALENDAR_DATE_H_

namespace common {

/// True for dates before the Gregorian reform of 15 October 1582.
bool is_julian_date(int year, int month, int day);

/// Days in the month in that calendar; 0 for a month that is not 1..12.
int days_in_month(int year, int month);

/// True when the day exists in its month. The ten days the reform left out
/// (5 to 14 October 1582) count as Julian dates here, as Astrolog takes them.
bool is_valid_date(int year, int month, int day);

/// One of the ten days the reform left out, 5 to 14 October 1582.
bool is_reform_gap(int year, int month, int day);

/// The Julian day of a date and hours of Universal Time (hours may run
/// past 24 or below 0).
double julian_day(int year, int month, int day, double hours);

}  // namespace common

#endif  // VANTELORIX_COMMON_CALENDAR_DATE_H_
