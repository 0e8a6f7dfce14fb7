// The windows as an iCalendar file (RFC 5545), for any calendar program: one
// event per window, from entering orb (or the span's start) to leaving (or
// the span's end), the column title as its summary and every exact pass and
// station in its description. Lines end in CR LF and are folded at 75
// octets, never inside a UTF-8 sequence; times are UTC. A window keeps its
// UID when the report is made again from the same chart, so that a calendar
// that imports the file again updates its events instead of doubling them.
#ifndef VANTELORIX_REPORT_EVENTS_ICS_H_
#define VANTELORIX_REPORT_EVENTS_ICS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "exact_windows.h"
#include "table.h"
#include "text_sink.h"

namespace report {

// `chart` tells windows of different charts apart in one calendar: what
// identifies the chart, not how its file is named (ChartIdentity in
// event_search.h); `stamp` is the moment the file is made (UT seconds).
std::string events_ics(const Table& table, const std::vector<ExactWindow>& windows,
                       double offset_hours, const std::string& chart, std::int64_t stamp);
// The same text handed to `write` a piece at a time.
void events_ics(const Table& table, const std::vector<ExactWindow>& windows,
                double offset_hours, const std::string& chart, std::int64_t stamp,
                const TextSink& write);

// A TEXT value with its backslashes, semicolons, commas and line ends escaped.
std::string ical_text(const std::string& text);

// A content line folded to at most 75 octets a line, each ending in CR LF.
std::string ical_fold(const std::string& line);

}  // namespace report

#endif  // VANTELORIX_REPORT_EVENTS_ICS_H_
