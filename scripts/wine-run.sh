#!/usr/bin/env bash
# Runs a Windows program under wine without a display:
#   scripts/wine-run.sh PREFIX PROGRAM.exe [ARGUMENT...]
# PREFIX is a wine prefix of the build's own; the first call creates it
# (wineboot), later calls wait for that and then share it.
#   scripts/wine-run.sh PREFIX --start-server
# creates the prefix if needed, waits until the server that did it has
# ended, then starts one server that stays until --stop-server. Without it
# every program start may meet a server that is still starting or, a few
# seconds after the last program ended, already shutting down; a client
# that connects then fails ("recvmsg: Connection reset by peer"). A series
# of tests runs between the two.
#   scripts/wine-run.sh PREFIX --stop-server
# ends that server and its programs and waits until it has gone.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=/usr/lib/wine/wine64
server=$(command -v wineserver || true)
[ -n "$server" ] || server=/usr/lib/wine/wineserver

boot() {
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.booted" ]; then
      "$wine" wineboot -i >/dev/null 2>&1
      touch "$prefix/.booted"
    fi
  ) 9>"$prefix.lock"
}

case "${1:-}" in
  --start-server)
    boot
    # The server of wineboot first ends on its own, then the persistent one
    # starts; it returns once it listens. One program through it leaves the
    # prefix's own services running before any test starts.
    "$server" -w
    "$server" -p
    "$wine" cmd /c exit 0
    exit 0
    ;;
  --stop-server)
    "$server" -k 2>/dev/null || true
    "$server" -w
    exit 0
    ;;
esac
boot
exec "$wine" "$@"
