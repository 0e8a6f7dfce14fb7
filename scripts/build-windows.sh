#!/usr/bin/env bash
# Cross-builds the three programs for 64-bit Windows into build-windows/:
#   scripts/build-windows.sh [BUILD_FOLDER]
# vantelorix.exe, transit-engine.exe and vantelorix-report.exe, statically
# linked, and the unit tests, which ctest runs under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
bash scripts/setup-windows.sh
bash scripts/fetch-debian-source.sh libswe-dev "$build/swe-src"
bash scripts/fetch-debian-source.sh libxlsxwriter-dev "$build/xlsxwriter-src"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
cmake --build "$build" -j "${VX_JOBS:-$(nproc)}"
