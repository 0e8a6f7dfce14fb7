// The event search timed on its own, in one thread, with its peak resident
// memory:
//   events_bench --years N SETTINGS CHART
//     every transiting body Sun to Pluto (not the Moon) against the twelve
//     natal points Sun to Pluto, Ascendant and Midheaven, in the five major
//     aspects (540 combinations), from 1.1.2027 over N years;
//   events_bench --progressed-years N SETTINGS CHART
//   events_bench --directed-years N SETTINGS CHART
//     every progressed (or directed) point Sun to Pluto, Ascendant and
//     Midheaven against the same natal points in the same aspects (720
//     combinations), from 1.1.2027 over N years;
//   events_bench --table TABLE.csv SETTINGS CHART
//     the columns of a table made by vantelorix, from 0:00 of its first
//     date to 0:00 of the day after its last.
// Events are counted as they come, not kept, so the peak is the search's
// own. Prints one line: events, seconds, peak KiB.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chart_values.h"
#include "column_title.h"
#include "table_text.h"
#include "transit_events.h"

namespace {

using transit_engine::EventSpan;
using transit_engine::WantedTransit;

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

long peak_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

constexpr const char* kNatalPoints[] = {"Sun", "Moo", "Mer", "Ven", "Mar", "Jup",
                                        "Sat", "Ura", "Nep", "Plu", "Asc", "Mid"};

std::vector<WantedTransit> every_combination() {
  std::vector<WantedTransit> wanted;
  for (const char* t : {"Sun", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu"})
    for (const char* n : kNatalPoints)
      for (const char* a : {"Con", "Opp", "Squ", "Tri", "Sex"}) wanted.push_back({t, a, n});
  return wanted;
}

// Every point a progression or direction moves, as the time map offers them.
std::vector<WantedTransit> every_combination_of(common::Clock clock) {
  std::vector<WantedTransit> wanted;
  for (const char* t : kNatalPoints)
    for (const char* n : kNatalPoints)
      for (const char* a : {"Con", "Opp", "Squ", "Tri", "Sex"})
        wanted.push_back({t, a, n, clock});
  return wanted;
}

// Column titles such as "tSun Con nMoo", from 0:00 of the first date to
// 0:00 of the day after the last, read as the report reads a table.
bool read_table(const std::string& path, std::vector<WantedTransit>* wanted, EventSpan* span) {
  std::optional<std::string> text = read_file(path);
  if (!text) return false;
  common::ParseError error;
  std::optional<common::Table> table = common::parse_table(*text, &error);
  if (!table || table->rows() == 0) return false;
  for (const std::string& title : table->titles) {
    std::optional<common::Combination> c = common::parse_column_title(title);
    if (!c) continue;
    wanted->push_back({common::kBodies[c->tp].code, common::kAspects[c->asp].code,
                       common::kBodies[c->np].code, c->clock});
  }
  const common::Date& first = table->dates.front();
  const common::Date& last = table->dates.back();
  int day = static_cast<int>(last.day) + 1, month = static_cast<int>(last.month),
      year = static_cast<int>(last.year);
  if (day > transit_engine::days_in_month(year, month)) {
    day = 1;
    if (++month > 12) month = 1, ++year;
  }
  *span = {static_cast<int>(first.month), static_cast<int>(first.day),
           static_cast<int>(first.year), month, day, year};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: events_bench --years N | --progressed-years N | --directed-years N |"
                 " --table TABLE.csv  SETTINGS CHART\n");
    return 2;
  }
  std::string mode = argv[1];
  std::vector<WantedTransit> wanted;
  EventSpan span{};
  if (mode == "--years" || mode == "--progressed-years" || mode == "--directed-years") {
    wanted = mode == "--years"              ? every_combination()
             : mode == "--progressed-years" ? every_combination_of(common::kProgressedClock)
                                            : every_combination_of(common::kDirectedClock);
    span = {1, 1, 2027, 1, 1, 2027 + std::stoi(argv[2])};
  } else if (mode != "--table" || !read_table(argv[2], &wanted, &span)) {
    std::fprintf(stderr, "events_bench: cannot read the table %s\n", argv[2]);
    return 2;
  }
  transit_engine::EngineContext context(transit_engine::SwitchFiles{read_file, ""}, {});
  long events = 0;
  auto start = std::chrono::steady_clock::now();
  transit_engine::EventSearchResult result = transit_engine::find_transit_events(
      common::TablePass{argv[3], argv[4]}, context, span, wanted,
      [&](const transit_engine::TransitEvent&) { ++events; });
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.exit_code != 0) {
    std::fprintf(stderr, "events_bench: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("%zu transits, %ld events, %.3f s, peak %ld KiB\n", wanted.size(), events, seconds,
              peak_kib());
  return 0;
}
