#!/usr/bin/env bash
# The time map in headless Chromium: the demo's report with --config, and a
# report without it over three years, driven by time_map_test.mjs through
# playwright-core (installed by npm ci in scripts/setup-tests.sh).
#   time_map_test.sh VANTELORIX ENGINE REPORT_PROGRAM SOURCE_DIR WORKDIR
set -euo pipefail
vantelorix=$1
engine=$2
program=$3
source=$4
work=$5

for need in node pdfinfo "${CHROMIUM:-/usr/bin/chromium}"; do
  command -v "$need" > /dev/null ||
    { echo "FAIL: $need is missing; run scripts/setup-tests.sh" >&2; exit 1; }
done
[ -d "$source/node_modules/playwright-core" ] ||
  { echo "FAIL: playwright-core is missing; run scripts/setup-tests.sh (npm ci)" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
config() {  # TABLE FIRST_DATE LAST_DATE INTERVAL
  sed -e "s#build/transit-engine#$engine#" \
      -e "s#examples/#$source/examples/#g" \
      -e "s#build/demo-listing.txt#$work/listing.txt#" \
      -e "s#build/demo-table.csv#$work/$1#" \
      -e "s#^date_start= .*#date_start= $2#" \
      -e "s#^date_end= .*#date_end= $3#" \
      -e "s#^time_interval= .*#time_interval= $4#" \
      "$source/examples/demo.vxc"
}
config demo.csv "1 1 2027" "31 12 2027" 1 > "$work/demo.vxc"
config years.csv "1 1 2026" "31 12 2028" 5 > "$work/years.vxc"
"$vantelorix" "$work/demo.vxc" < /dev/null > /dev/null
"$vantelorix" "$work/years.vxc" < /dev/null > /dev/null
"$program" "$work/demo.csv" --config "$work/demo.vxc" -o "$work/demo.html" \
  --events "$work/demo-events.csv" > /dev/null
"$program" "$work/years.csv" -o "$work/years.html" > /dev/null
# Transits, progressions and directions side by side, a row of each clock
# with two windows and one with none.
{
  printf 'Date;"tSun Con nMoo";"pMoo Con nSun";"dSun Squ nMar";"pVen Tri nJup";\n'
  printf '1.1.2027;1,00;0,00;2,00;0,00;\n2.1.2027;3,00;4,00;0,00;0,00;\n'
  printf '3.1.2027;0,00;5,00;1,00;0,00;\n4.1.2027;2,00;0,00;0,00;0,00;\n'
} > "$work/clocks.csv"
"$program" "$work/clocks.csv" -o "$work/clocks.html" > /dev/null
node "$(dirname "$0")/time_map_test.mjs" "$work/demo.html" "$work/demo-events.csv" \
  "$work/demo.csv" "$work/years.html" 3 "$work" "$work/clocks.html"
