#include "events_ics.h"

#include <cstdio>

#include "events_csv.h"
#include "moment.h"
#include "version.h"

namespace report {

namespace {

// FNV-1a: the same text gives the same UID on every machine and run.
std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// What stays the same for the same window when the report is made again:
// the chart (its data, not its path), the transit and the moment it enters
// orb, or, for a window that was in orb before the span, the moment it
// leaves.
std::string window_uid(const Table& table, const ExactWindow& w, const std::string& chart) {
  std::string anchor = !w.cut_at_start ? "enters " + utc_moment_text(w.start)
                       : !w.cut_at_end ? "leaves " + utc_moment_text(w.end)
                                       : "in orb " + utc_moment_text(w.start);
  std::string key = chart + "\n" + table.titles[w.column] + "\n" + anchor;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(key)));
  return std::string(hex) + "@vantelorix";
}

std::string moment_line(const char* word, std::int64_t ut, double offset_hours, double orb,
                        bool retrograde) {
  return std::string(word) + " " + local_moment_text(ut, offset_hours) + " (" +
         utc_moment_text(ut) + "), orb " + orb_text(orb) + ", " +
         (retrograde ? "retrograde" : "direct");
}

std::string description(const ExactWindow& w, double offset_hours) {
  std::string text = w.cut_at_start
                         ? "in orb at the start of the table " +
                               local_moment_text(w.start, offset_hours)
                         : "enters orb " + local_moment_text(w.start, offset_hours);
  for (const transit_engine::TransitEvent& e : w.passes) {
    text += "\n" + moment_line(transit_engine::event_word(e.kind), e.ut_seconds, offset_hours,
                               e.orb, e.retrograde);
  }
  text += w.cut_at_end ? "\nstill in orb at the end of the table " +
                             local_moment_text(w.end, offset_hours)
                       : "\nleaves orb " + local_moment_text(w.end, offset_hours);
  text += "\nTimes on the table's clock; the event's start and end are in UTC.";
  if (w.between_samples()) text += "\nBetween two sampled days: the table does not show it.";
  return text;
}

}  // namespace

std::string ical_text(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string ical_fold(const std::string& line) {
  std::string out;
  size_t room = 75;  // octets the current physical line may still take
  size_t taken = 0;
  size_t i = 0;
  while (i < line.size()) {
    // One character: a lead byte and its continuation bytes.
    size_t length = 1;
    while (i + length < line.size() &&
           (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80) {
      ++length;
    }
    if (taken + length > room) {
      out += "\r\n ";
      room = 75;
      taken = 1;
    }
    out.append(line, i, length);
    taken += length;
    i += length;
  }
  return out + "\r\n";
}

void events_ics(const Table& table, const std::vector<ExactWindow>& windows,
                double offset_hours, const std::string& chart, std::int64_t stamp,
                const TextSink& write) {
  std::string ics = ical_fold("BEGIN:VCALENDAR") + ical_fold("VERSION:2.0") +
                    ical_fold(std::string("PRODID:-//Vantelorix//vantelorix-report ") +
                              common::kVersion + "//EN") +
                    ical_fold("CALSCALE:GREGORIAN");
  for (const ExactWindow& w : windows) {
    ics += ical_fold("BEGIN:VEVENT");
    ics += ical_fold("UID:" + window_uid(table, w, chart));
    ics += ical_fold("DTSTAMP:" + ical_utc_text(stamp));
    ics += ical_fold("DTSTART:" + ical_utc_text(w.start));
    // A window of no length has no end: a start alone is a moment.
    if (w.end > w.start) ics += ical_fold("DTEND:" + ical_utc_text(w.end));
    ics += ical_fold("SUMMARY:" + ical_text(table.titles[w.column]));
    ics += ical_fold("DESCRIPTION:" + ical_text(description(w, offset_hours)));
    ics += ical_fold("TRANSP:TRANSPARENT");
    ics += ical_fold("END:VEVENT");
    if (ics.size() >= kSinkPiece) {
      write(ics);
      ics.clear();
    }
  }
  write(ics + ical_fold("END:VCALENDAR"));
}

std::string events_ics(const Table& table, const std::vector<ExactWindow>& windows,
                       double offset_hours, const std::string& chart, std::int64_t stamp) {
  std::string ics;
  events_ics(table, windows, offset_hours, chart, stamp,
             [&ics](std::string_view piece) { ics += piece; });
  return ics;
}

}  // namespace report
