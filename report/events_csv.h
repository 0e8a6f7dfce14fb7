// The events file: one line per event of the table's columns, in time order,
// in the table's conventions (';' after every field, decimal commas, titles
// in double quotes, LF line ends):
//   Transit;Event;Moment;UT;Orb;Motion;
//   "tSat Squ nSun";exact;14.3.2027 09:12:45;2027-03-14T08:12:45Z;0,0000;retrograde;
#ifndef VANTELORIX_REPORT_EVENTS_CSV_H_
#define VANTELORIX_REPORT_EVENTS_CSV_H_

#include <string>

#include "event_search.h"
#include "table.h"
#include "text_sink.h"

namespace report {

std::string events_csv(const Table& table, const ReportEvents& events);
// The same text handed to `write` a piece at a time.
void events_csv(const Table& table, const ReportEvents& events, const TextSink& write);

// The orb with four decimals and a decimal comma: "1,2346".
std::string orb_text(double orb);

}  // namespace report

#endif  // VANTELORIX_REPORT_EVENTS_CSV_H_
