#!/usr/bin/env bash
# Times the workbook (--xlsx) of ten years of daily rows with 99 columns, the
# widest table vantelorix writes. Each round runs the program without and
# with --xlsx, alternating which goes first; the workbook's cost is the
# difference, and the goal is the whole run with the workbook under a second.
#   bench/report/workbook.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
rounds=${2:-5}
program=$build/vantelorix-report
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

LC_ALL=C awk -v columns=99 -f "$here/make_table.awk" > "$work/table.csv"
echo "table: $(wc -l < "$work/table.csv") lines, $(head -n 1 "$work/table.csv" |
  awk -F';' '{ print NF - 2 }') columns"

time_ms() {  # time_ms COMMAND...: wall time of one run in milliseconds
  local start
  start=$(date +%s%N)
  "$@" >/dev/null
  echo $(( ($(date +%s%N) - start) / 1000000 ))
}
plain=("$program" "$work/table.csv" -o "$work/report.html")
book=("${plain[@]}" --xlsx "$work/book.xlsx")
best_plain="" best_book=""
for ((round = 1; round <= rounds; round++)); do
  if ((round % 2)); then
    p=$(time_ms "${plain[@]}"); b=$(time_ms "${book[@]}")
  else
    b=$(time_ms "${book[@]}"); p=$(time_ms "${plain[@]}")
  fi
  echo "round $round: report alone $p ms, with the workbook $b ms"
  if [ -z "$best_plain" ] || [ "$p" -lt "$best_plain" ]; then best_plain=$p; fi
  if [ -z "$best_book" ] || [ "$b" -lt "$best_book" ]; then best_book=$b; fi
done
echo "best of $rounds: with the workbook $best_book ms (goal: under 1000 ms)," \
     "the workbook itself $((best_book - best_plain)) ms"
echo "workbook: $(wc -c < "$work/book.xlsx") bytes"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "peak memory, report alone: %M KiB" "${plain[@]}" >/dev/null
  /usr/bin/time -f "peak memory, with the workbook: %M KiB" "${book[@]}" >/dev/null
fi
