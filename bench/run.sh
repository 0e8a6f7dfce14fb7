#!/usr/bin/env bash
# Runs every benchmark of the project (none of them is part of the tests):
# the per-day work, the whole run against its floor with one and with two
# engine runs at a time, peak memory for one and ten years, builtin against
# transit-engine processes, the engine's library call per day, the engine's
# start against a do-nothing program, the report and its workbook over
# ten years, the event search against Astrolog's finest transit search (and
# that of the progressed and directed clocks against its progression search),
# the clocks beside the transits, and vantelorix-batch against separate runs.
#   bash bench/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
bash scripts/setup-tests.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BENCH=ON \
  -DVX_WITH_ENGINE=ON -DVX_WITH_REPORT=ON >/dev/null
cmake --build build-bench

echo "== Per-day work: a 100-line listing, 540 combinations"
build-bench/per_day_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

echo "== Whole run over one year (peak memory)"
build-bench/whole_run_bench --rounds 1 --vantelorix build-bench/vantelorix bench/one-year.vxc

echo "== Whole run over ten years against the floor, and two runs at a time"
build-bench/whole_run_bench --rounds "$rounds" --parallel 2 --vantelorix build-bench/vantelorix \
  bench/ten-years.vxc
echo "== The same, with a floor that also removes the listing before each run"
build-bench/whole_run_bench --rounds "$rounds" --vantelorix build-bench/vantelorix \
  --floor-removes-listing bench/ten-years.vxc

echo "== builtin against transit-engine processes, ten years and one year (peak memory)"
build-bench/whole_run_bench --rounds "$rounds" --builtin --vantelorix build-bench/vantelorix \
  bench/ten-years.vxc
build-bench/whole_run_bench --rounds "$rounds" --builtin --vantelorix build-bench/vantelorix \
  bench/one-year.vxc
echo "== The engine as a library, one day at a time"
build-bench/engine_day_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

if [ -f bench/engine/run.sh ]; then
  echo "== Engine start against a do-nothing program"
  bash bench/engine/run.sh build-bench
fi
if [ -f bench/report/run.sh ]; then
  echo "== Report over ten years and 100 columns"
  bash bench/report/run.sh build-bench
fi
if [ -f bench/report/workbook.sh ]; then
  echo "== The report's workbook over ten years and 99 columns"
  bash bench/report/workbook.sh build-bench
fi
if [ -f bench/events/run.sh ]; then
  echo "== The event search: ten years of 540 combinations against Astrolog 7.80's -t, the demo"
  bash bench/events/run.sh build-bench "$rounds"
fi
if [ -f bench/clocks/run.sh ]; then
  echo "== Ten years with every progressed and directed body against the transits alone, builtin"
  bash bench/clocks/run.sh build-bench "$rounds"
fi
if [ -f bench/clocks/events.sh ]; then
  echo "== The progressed and directed events over ten years against Astrolog 7.80's -tpY"
  bash bench/clocks/events.sh build-bench "$rounds"
fi
if [ -f bench/batch/run.sh ]; then
  echo "== vantelorix-batch over 1,000 charts against 1,000 vantelorix runs (peak memory)"
  bash bench/batch/run.sh build-bench 1000 "$rounds"
fi
