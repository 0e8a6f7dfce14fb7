#!/usr/bin/env bash
# The README's first command: installs what is missing, builds everything in
# build/, and runs Vantelorix with the bundled engine inside it
# (astrolog_commandline= builtin) on the demo chart over the whole of 2027,
# one sample a day. Leaves build/demo-table.csv, its
# report and summary, and the workbook build/demo-table.xlsx.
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
  --xlsx build/demo-table.xlsx
echo "Open the report in any browser; it works offline. The workbook opens with"
echo "numbers, dates and a chart in any spreadsheet, whatever its locale."
