// The event search timed on its own, in one thread, with its peak resident
// memory:
//   events_bench --years N SETTINGS CHART
//     every transiting body Sun to Pluto (not the Moon) against the twelve
//     natal points Sun to Pluto, Ascendant and Midheaven, in the five major
//     aspects (540 combinations), from 1.1.2027 over N years;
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

std::vector<WantedTransit> every_combination() {
  std::vector<WantedTransit> wanted;
  for (const char* t : {"Sun", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu"})
    for (const char* n :
         {"Sun", "Moo", "Mer", "Ven", "Mar", "Jup", "Sat", "Ura", "Nep", "Plu", "Asc", "Mid"})
      for (const char* a : {"Con", "Opp", "Squ", "Tri", "Sex"}) wanted.push_back({t, a, n});
  return wanted;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// Column titles such as "tSun Con nMoo", the first date and the last.
bool read_table(const std::string& path, std::vector<WantedTransit>* wanted, EventSpan* span) {
  std::ifstream table(path);
  std::string header, line, first, last;
  if (!std::getline(table, header)) return false;
  for (const std::string& cell : split(header, ';')) {
    if (cell.size() != 15 || cell[0] != '"') continue;
    wanted->push_back({cell.substr(2, 3), cell.substr(6, 3), cell.substr(11, 3)});
  }
  while (std::getline(table, line)) {
    if (line.empty()) continue;
    std::string date = split(line, ';')[0];
    if (first.empty()) first = date;
    last = date;
  }
  std::vector<std::string> a = split(first, '.'), b = split(last, '.');
  if (a.size() != 3 || b.size() != 3) return false;
  int day = std::stoi(b[0]) + 1, month = std::stoi(b[1]), year = std::stoi(b[2]);
  if (day > transit_engine::days_in_month(year, month)) {
    day = 1;
    if (++month > 12) month = 1, ++year;
  }
  *span = {std::stoi(a[1]), std::stoi(a[0]), std::stoi(a[2]), month, day, year};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: events_bench --years N | --table TABLE.csv  SETTINGS CHART\n");
    return 2;
  }
  std::string mode = argv[1];
  std::vector<WantedTransit> wanted;
  EventSpan span{};
  if (mode == "--years") {
    wanted = every_combination();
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
