#!/usr/bin/env bash
# Runs a Windows program under wine without a display:
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# PREFIX is a wine prefix of the build's own; the first call creates it
# (wineboot), later calls wait for that and then share it.
#   scripts/wine-run.sh PREFIX --settle
# waits until the prefix's wine server has ended, which it does a few
# seconds after its last program. A long series of process starts begins
# with a fresh server: late in such series wine has now and then failed to
# start one more process ("Internal error").
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
if [ "${1:-}" = --settle ]; then
  server=$(command -v wineserver || true)
  [ -n "$server" ] || server=/usr/lib/wine/wineserver
  exec "$server" -w
fi
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/.booted" ]; then
    "$wine" wineboot -i >/dev/null 2>&1
    touch "$prefix/.booted"
  fi
) 9>"$prefix.lock"
exec "$wine" "$@"
