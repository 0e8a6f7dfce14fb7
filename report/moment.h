// A moment as the event outputs write it: whole seconds since
// 1970-01-01T00:00:00Z in the Gregorian calendar, shown in UT or on the
// table's local clock (UT plus the offset of the table's zone and daylight
// saving setting).
#ifndef VANTELORIX_REPORT_MOMENT_H_
#define VANTELORIX_REPORT_MOMENT_H_

#include <cstdint>
#include <string>

namespace report {

struct CivilTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

CivilTime civil_time(std::int64_t seconds);

// 0:00 of a Gregorian day, in the same count.
std::int64_t day_start_seconds(int year, int month, int day);

// The local clock's reading, in the same count as UT.
std::int64_t local_seconds(std::int64_t ut_seconds, double offset_hours);
std::int64_t ut_from_local(std::int64_t local, double offset_hours);

// "3.1.2027 04:05:06", the table's date and a 24-hour clock.
std::string local_moment_text(std::int64_t ut_seconds, double offset_hours);
// "2027-01-03T03:05:06Z".
std::string utc_moment_text(std::int64_t ut_seconds);
// "20270103T030506Z", as iCalendar writes a UTC time.
std::string ical_utc_text(std::int64_t ut_seconds);

}  // namespace report

#endif  // VANTELORIX_REPORT_MOMENT_H_
