/*
 * Builds the events file as a header and then one line per event, in the order of the list. Text
 * is handed to the sink whenever the buffer reaches kSinkPiece; the string overload collects those
 * pieces.
 */
#include "events_csv.h"

#include <cstdio>

#include "moment.h"

namespace report {

std::string orb_text(double orb) {
  char text[64];
  // Four decimals in the form printf gives them, after which any '.' becomes the table's decimal
  // comma.
  std::snprintf(text, sizeof text, "%.4f", orb);
  std::string s = text;
  for (char& c : s) {
    if (c == '.') c = ',';
  }
  return s;
}

void events_csv(const Table& table, const ReportEvents& events, const TextSink& write) {
  std::string csv = "Transit;Event;Moment;UT;Orb;Motion;\n";
  for (const transit_engine::TransitEvent& e : events.events) {
    // The event's wanted value indexes the table's titles, so it must be a valid column.
    csv += "\"" + table.titles[e.wanted] + "\";";
    csv += std::string(transit_engine::event_word(e.kind)) + ";";
    csv += local_moment_text(e.ut_seconds, events.offset_hours) + ";";
    csv += utc_moment_text(e.ut_seconds) + ";";
    csv += orb_text(e.orb) + ";";
    csv += std::string(e.retrograde ? "retrograde" : "direct") + ";\n";
    if (csv.size() >= kSinkPiece) {
      write(csv);
      csv.clear();
    }
  }
  // The rest is always written, so an empty list still yields the header.
  write(csv);
}

std::string events_csv(const Table& table, const ReportEvents& events) {
  std::string csv;
  events_csv(table, events, [&csv](std::string_view piece) { csv += piece; });
  return csv;
}

}  // namespace report
