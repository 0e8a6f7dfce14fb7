#!/usr/bin/env bash
# Makes a report from a table, renders it in headless Chromium and checks
# that the page loaded: a screenshot that is a real picture, and in the
# rendered DOM the time map drawn (its canvas) with one row per column that
# has a window. The expected counts come from the table itself, counted here
# with awk, so the check does not trust the program it tests; the map itself
# is driven in time_map_test.sh.
#   browser_test.sh PROGRAM TABLE WORKDIR
set -euo pipefail

program=$1
table=$2
work=$3
chromium=${CHROMIUM:-/usr/bin/chromium}

if [ ! -x "$chromium" ]; then
  echo "FAIL: $chromium is missing; install it with scripts/setup.sh" \
       "(Debian package chromium) to run this test" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
report="$work/report.html"
"$program" "$table" -o "$report" --csv "$work/summary.csv"

# Columns: fields of the header minus "Date" and the empty one after the
# last ';'. Windows: per column, each start of a run of cells above zero.
columns=$(head -n 1 "$table" | tr -d '\r' | awk -F';' '{ print NF - 2 }')
windows=$(tr -d '\r' < "$table" | awk -F';' '
  NR > 1 {
    for (i = 2; i < NF; i++) {
      positive = ($i !~ /^-/ && $i ~ /[1-9]/)
      if (positive && !was[i]) n++
      if (positive) seen[i] = 1
      was[i] = positive
    }
  }
  END { print n + 0, length(seen) }')
mapped=${windows#* }
windows=${windows% *}

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
browser=("$chromium" --headless --no-sandbox --disable-gpu --disable-quic
  --no-first-run --disable-background-networking --disable-component-update
  --disable-sync --user-data-dir="$profile")

screenshot="$work/report.png"
timeout 120 "${browser[@]}" --screenshot="$screenshot" --window-size=1200,2000 \
  "file://$(realpath "$report")" >"$work/chromium-screenshot.log" 2>&1 || true
timeout 120 "${browser[@]}" --virtual-time-budget=5000 --dump-dom "file://$(realpath "$report")" \
  >"$work/dom.html" 2>"$work/chromium-dom.log" || true

fail=0
check() {  # check WHAT EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok: $1: $3"
  else
    echo "FAIL: $1: expected $2, found $3" >&2
    fail=1
  fi
}

if [ -s "$screenshot" ]; then
  magic=$(head -c 8 "$screenshot" | od -An -tx1 | tr -d ' \n')
  check "screenshot is a PNG" 89504e470d0a1a0a "$magic"
  width=$(od -An -tu1 -j16 -N4 "$screenshot" | awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 }')
  check "screenshot width" 1200 "$width"
  # A blank or error page compresses to a few kilobytes; charts do not.
  size=$(wc -c < "$screenshot")
  check "screenshot has content (over 30000 bytes)" yes "$([ "$size" -gt 30000 ] && echo yes || echo "no, $size bytes")"
else
  echo "FAIL: no screenshot at $screenshot; see $work/chromium-screenshot.log" >&2
  fail=1
fi

dom="$work/dom.html"
check "page loaded (title)" 1 "$(grep -c '<title>Transit report: ' "$dom" || true)"
check "facts" 1 "$(grep -c "$columns transits\?, $windows windows\?\." "$dom" || true)"
check "time map drawn" 1 "$(grep -o '<div id="vx-map"[^>]*>.*<canvas' "$dom" | wc -l)"
check "rows on the map" "shown $mapped of $mapped transits" \
  "$(grep -o 'id="vx-shown">[^<]*' "$dom" | sed 's/.*>//')"
check "summary file lines" "$((windows + 1))" "$(wc -l < "$work/summary.csv")"
exit $fail
