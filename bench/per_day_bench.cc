// The per-day work of a run without the engine: reading a day's listing and
// the combination pass over every combination, in both modes that read a
// listing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "combination_pass.h"
#include "listing_reader.h"

using namespace vantelorix;

namespace {

const char* kNames[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                        "Uranus", "Neptune", "Pluto", "Ascendant", "Midheaven"};
const char* kAspectCodes[] = {"Con", "Opp", "Squ", "Tri", "Sex"};

// A heading and 100 transit lines in the engine's layout.
std::string hundred_line_listing() {
  std::string text =
      "Mira Example  Mon Mar 14 1988  7:45am ST Zone -1:00  Lindenau 16E22 48N12\n"
      "Transits at 0:00 of Fri Jan 1 2027\n\n";
  char line[160];
  for (int i = 0; i < 100; ++i) {
    snprintf(line, sizeof line,
             "%3d: trans %7s (Cap) %s natal (Leo) %-9s - app %d:%02d' - power: %6.2f\n", i + 1,
             kNames[i % 10 == 1 ? 0 : i % 10], kAspectCodes[(i / 10) % 5], kNames[(i * 7) % 12],
             i % 7, (i * 13) % 60, 300.0 - i * 2.5);
    text += line;
  }
  return text;
}

TransitTable all_combinations(bool smart) {
  TransitTable table;
  table.combinations = common::selected_combinations(0x3FD, 0x1F, 0xA3FF);
  table.smart_mode = smart;
  table.threshold = 1e30f;  // nothing joins the list: every day searches all 540
  return table;
}

void BM_ReadListing(benchmark::State& state) {
  std::string text = hundred_line_listing();
  DayTransits day;
  for (auto _ : state) {
    read_listing(text, &day);
    benchmark::DoNotOptimize(day);
  }
}
BENCHMARK(BM_ReadListing);

void BM_CombinationPassRow(benchmark::State& state) {
  std::string text = hundred_line_listing();
  DayTransits day;
  read_listing(text, &day);
  TransitTable table = all_combinations(false);
  std::string row;
  for (auto _ : state) {
    row.clear();
    write_day_row(table, Date{1, 1, 2027}, day, &row);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_CombinationPassRow);

void BM_CombinationPassPreScan(benchmark::State& state) {
  std::string text = hundred_line_listing();
  DayTransits day;
  read_listing(text, &day);
  TransitTable table = all_combinations(true);
  for (auto _ : state) {
    pre_scan_day(&table, day);
    benchmark::DoNotOptimize(table.relevant.size());
  }
}
BENCHMARK(BM_CombinationPassPreScan);

// A whole day of the table pass: read the listing, write the row.
void BM_DayOfTablePass(benchmark::State& state) {
  std::string text = hundred_line_listing();
  DayTransits day;
  TransitTable table = all_combinations(false);
  std::string row;
  for (auto _ : state) {
    read_listing(text, &day);
    row.clear();
    write_day_row(table, Date{1, 1, 2027}, day, &row);
    benchmark::DoNotOptimize(row.data());
  }
}
BENCHMARK(BM_DayOfTablePass);

}  // namespace

BENCHMARK_MAIN();
