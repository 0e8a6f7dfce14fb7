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
# One wine server for the whole stage, started (with the prefix, about 15 s
# the first time) and ready before the first test, ended after the last: no
# test starts while a server is starting or shutting down.
trap '"$build/wine-run" --stop-server' EXIT
"$build/wine-run" --start-server
(cd "$build" && ctest --output-on-failure -j "$(nproc)")
# The programs' long series of starts begins with a fresh server: late in
# such series wine has now and then failed to start one more process.
"$build/wine-run" --stop-server
"$build/wine-run" --start-server
bash tests/windows/wine_test.sh dist/vantelorix-*-windows-x64.zip "$linux_build" \
  "$build/wine-run" "$build/wine-test"
echo "Windows stage: $((SECONDS - start)) s"
