#!/usr/bin/env bash
# Builds everything and runs every test: first a normal build, then the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# fuzzers, then the Windows build under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-tests.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVX_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON -DVX_TESTS=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

# Fuzz the readers (configuration, listings, date walk, the engine's switch
# and chart files, the report's table) for a bounded time each.
bash fuzz/run.sh "${VX_FUZZ_SECONDS:-30}" build-fuzz

# The Windows build under wine: unit tests, the zip's demo, the programs.
bash scripts/test-windows.sh build
