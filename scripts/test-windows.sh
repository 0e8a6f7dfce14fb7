#!/usr/bin/env bash
# The Windows stage of the test command: cross-builds the programs and their
# unit tests, runs the unit tests under wine, packs the zip and runs its demo
# and the programs under wine (tests/windows/wine_test.sh):
#   scripts/test-windows.sh [LINUX_BUILD]
# LINUX_BUILD (default build) holds the Linux programs; the demo's table
# must equal theirs.
set -euo pipefail
cd "$(dirname "$0")/.."
linux_build=${1:-build}
build=build-windows
start=$SECONDS
bash scripts/package-windows.sh "$build" >/dev/null
# wine sets up its prefix at the first start (about 15 s); doing it here
# keeps it out of the test timeouts.
"$build/wine-run" cmd /c exit 0
(cd "$build" && ctest --output-on-failure -j "$(nproc)")
"$build/wine-run" --settle
bash tests/windows/wine_test.sh dist/vantelorix-*-windows-x64.zip "$linux_build" \
  "$build/wine-run" "$build/wine-test"
echo "Windows stage: $((SECONDS - start)) s"
