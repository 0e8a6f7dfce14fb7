// The per-day cost of the engine as a library: one day's listing of the demo
// chart with the demo settings, as vantelorix asks for it, computed by a
// context kept from day to day (as `builtin` runs it) and by a new context
// each day (what every transit-engine process pays, but for its start).
// Run from the repository root: the chart and settings are read from
// examples/.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine.h"
#include "file_system.h"
#include "table_date.h"

namespace {

using transit_engine::EngineContext;
using transit_engine::EngineResult;
using transit_engine::SwitchFiles;

std::optional<std::string> read_file(const std::string& path) {
  common::RealFileSystem file_system;
  std::string text;
  if (!file_system.read_file(path, &text)) return std::nullopt;
  return text;
}

// The table pass's argument list for the n-th day from 1.1.2027 on, in
// steps of a day as a run goes (the ephemeris reads ahead for such steps).
std::vector<std::string> day_args(int n) {
  common::Date day = common::date_from_day_number(
      common::day_number(common::Date{1, 1, 2027}) + n % 3653);
  return {"-i", "examples/demo-settings.dat", "-i", "examples/demo-chart.dat", "-T",
          std::to_string(day.month), std::to_string(day.day), std::to_string(day.year), "-R"};
}

void run_day(benchmark::State& state, EngineContext& context, int n) {
  EngineResult result = transit_engine::run_engine(day_args(n), context);
  if (result.exit_code != 0) state.SkipWithError(result.error.c_str());
  benchmark::DoNotOptimize(result.listing.data());
}

void BM_EngineDayKeptContext(benchmark::State& state) {
  EngineContext context(SwitchFiles{read_file, ""}, {});
  int n = 0;
  for (auto _ : state) run_day(state, context, n++);
}
BENCHMARK(BM_EngineDayKeptContext);

void BM_EngineDayNewContext(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    EngineContext context(SwitchFiles{read_file, ""}, {});
    run_day(state, context, n++);
  }
}
BENCHMARK(BM_EngineDayNewContext);

}  // namespace

BENCHMARK_MAIN();
