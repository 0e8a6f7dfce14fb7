/*
 * with_controls counts the readable lines of each person, keyed by the birth fields that person
 * returns. For each readable subject it then draws other lines by index with draw_below and builds
 * each pair's line with control_of. One generator runs through all subjects, so a subject's
 * controls depend on the draws made for every earlier one.
 */
#include "controls.h"

#include <map>
#include <set>
#include <tuple>

namespace vantelorix {

namespace {

// The birth data that says two lines are one person.
auto person(const BirthData& b) {
  // Identifier, name and event are left out, so the lines of one person for several events compare
  // equal.
  return std::make_tuple(b.year, b.month, b.day, b.hour, b.minute, b.second, b.zone_east,
                         b.daylight_saving, b.longitude, b.latitude);
}

// Identifier, name and source line come from the subject; with an event only the event is the
// other's, otherwise birth time, zone, daylight saving, coordinates and place.
ChartEntry control_of(const ChartEntry& subject, const ChartEntry& other) {
  ChartEntry control;
  control.id = subject.id + "~" + other.id;
  control.name = subject.name + " ~ " + other.name;
  control.source = subject.source;
  control.line = subject.line;
  control.control = true;
  if (subject.event) {
    control.birth = subject.birth;
    control.place = subject.place;
    control.event = other.event;
    control.event_time = other.event_time;
  } else {
    control.birth = other.birth;
    control.birth.year = subject.birth.year;
    control.birth.month = subject.birth.month;
    control.birth.day = subject.birth.day;
    control.place = other.place;
    control.range_start = subject.range_start;
    control.range_end = subject.range_end;
  }
  return control;
}

}  // namespace

uint64_t draw_below(std::mt19937_64* generator, uint64_t n) {
  // 2^64 mod n values at the bottom would favour the low numbers.
  uint64_t reject_below = (0 - n) % n;
  uint64_t value = (*generator)();
  while (value < reject_below) value = (*generator)();
  return value % n;
}

ChartList with_controls(const ChartList& subjects, unsigned per_subject, uint64_t seed) {
  std::vector<const ChartEntry*> good;
  std::map<decltype(person(BirthData{})), size_t> lines_of_person;
  for (const ChartEntry& chart : subjects.charts) {
    if (!chart.error.empty()) continue;
    good.push_back(&chart);
    ++lines_of_person[person(chart.birth)];
  }
  std::mt19937_64 generator(seed);
  ChartList list;
  list.form = subjects.form;
  list.events = subjects.events;
  for (const ChartEntry& subject : subjects.charts) {
    list.charts.push_back(subject);
    if (!subject.error.empty()) continue;
    auto me = person(subject.birth);
    // The subject's own line is among its person's lines: with 9 readable lines, 2 of them one
    // person, each of those two has 7 others.
    size_t others = good.size() - lines_of_person[me];
    if (others < per_subject) {
      throw BatchError("--controls " + std::to_string(per_subject) + ": " + subject.id +
                           " has only " + std::to_string(others) +
                           " other people in the list to be paired with");
    }
    std::set<size_t> drawn;
    while (drawn.size() < per_subject) {
      size_t at = static_cast<size_t>(draw_below(&generator, good.size()));
      // Two lines of one other person are distinct indices, so both may be drawn.
      if (person(good[at]->birth) == me || !drawn.insert(at).second) continue;
      list.charts.push_back(control_of(subject, *good[at]));
    }
  }
  return list;
}

}  // namespace vantelorix
