#!/usr/bin/env bash
# Builds the benchmark driver and the do-nothing program next to an existing
# build of transit-engine, then times both with the demo chart and settings.
# Usage: bash bench/engine/run.sh [BUILD_DIR] [RUNS]   (defaults: build 1000)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-1000}
[ -x "$build/transit-engine" ] || { echo "build $build/transit-engine first" >&2; exit 1; }
out="$build/bench-engine"
mkdir -p "$out"
c++ -std=c++17 -O2 -Wall -Wextra -o "$out/spawn_bench" bench/engine/spawn_bench.cc
c++ -std=c++17 -O2 -o "$out/do_nothing" bench/engine/do_nothing.cc
# A benchmark build also has the engine linked as it was before it became
# fully static; it then takes its turn in each round.
also=()
[ -x "$build/transit-engine-dynamic" ] && also=(--also "$build/transit-engine-dynamic")
"$out/spawn_bench" "$runs" "$out/do_nothing" "$build/transit-engine" "${also[@]}" \
  -i examples/demo-chart.dat -i examples/demo-settings.dat -T 1 1 2027 -R \
  -os "$out/listing.txt"
