#!/usr/bin/env bash
# The README's first command: installs what is missing, builds everything in
# build/, and runs Vantelorix with the bundled engine inside it
# (astrolog_commandline= builtin) on the demo chart over the whole of 2027,
# one sample a day. Leaves build/demo-table.csv, its
# report and summary, the workbook build/demo-table.xlsx, and, from the same
# configuration, the exact moments of every transit in build/demo-events.csv
# and as a calendar in build/demo-events.ics.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DVX_TESTS=OFF >/dev/null
cmake --build build
echo
build/vantelorix examples/demo.vxc < /dev/null
echo
echo "Table (semicolon-separated, decimal commas; opens in a spreadsheet):"
echo "  build/demo-table.csv"
echo "First rows: the date and the last five columns (the slow planets):"
head -n 4 build/demo-table.csv |
  awk -F';' '{ line = $1; for (i = NF - 5; i < NF; ++i) line = line ";" $i; print line ";" }'
echo
build/vantelorix-report build/demo-table.csv -o build/demo-report.html --csv build/demo-windows.csv \
  --xlsx build/demo-table.xlsx --config examples/demo.vxc --events build/demo-events.csv \
  --ics build/demo-events.ics
echo "Open the report in any browser; it works offline. The workbook opens with"
echo "numbers, dates and a chart in any spreadsheet, whatever its locale."
echo
echo "When each transit enters orb, is exact, turns and leaves, to the second:"
echo "  build/demo-events.csv (and as a calendar to import: build/demo-events.ics)"
{ head -n 1 build/demo-events.csv; grep -m 4 '"tMar Tri nAsc"' build/demo-events.csv; }
