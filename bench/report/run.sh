#!/usr/bin/env bash
# Times vantelorix-report on ten years of daily rows with 100 columns and
# reports wall time and peak memory.
#   bench/report/run.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
program=$build/vantelorix-report
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

LC_ALL=C awk -f "$here/make_table.awk" > "$work/table.csv"
echo "table: $(wc -l < "$work/table.csv") lines, $(wc -c < "$work/table.csv") bytes"

best=""
for run in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$program" "$work/table.csv" -o "$work/report.html" --csv "$work/summary.csv" >/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "best of 5: $best ms (goal: under 1000 ms)"
echo "report: $(wc -c < "$work/report.html") bytes, summary: $(wc -l < "$work/summary.csv") lines"
if [ -x /usr/bin/time ]; then
  /usr/bin/time -f "peak memory: %M KiB" "$program" "$work/table.csv" \
    -o "$work/report.html" >/dev/null
fi
