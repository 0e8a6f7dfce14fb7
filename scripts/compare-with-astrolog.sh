#!/usr/bin/env bash
# Hand-run check of build/transit-engine against a real Astrolog 7.80: runs
# the demo (examples/demo.vxc, every day of 2027) once with each program and
# counts the table cells that differ by more than 0.01, then compares the
# two programs' listings line by line for a few days. Needs an Astrolog
# binary (default ../shared/astrolog-7.80/astrolog, or ASTROLOG_BIN); tests
# and CI never run this.
# Usage: scripts/compare-with-astrolog.sh [DAY...]   (DAY as "M D YYYY")
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
astrolog=${ASTROLOG_BIN:-$root/../shared/astrolog-7.80/astrolog}
[ -x "$astrolog" ] || { echo "no Astrolog at $astrolog (set ASTROLOG_BIN)"; exit 2; }
astrolog=$(realpath "$astrolog")
engine=$root/build/transit-engine
vantelorix=$root/build/vantelorix
export SE_EPHE_PATH=${SE_EPHE_PATH:-/usr/share/libswe/ephe}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/examples/demo-chart.dat" "$root/examples/demo-settings.dat" "$work/"
cd "$work"

# Astrolog cuts lines at 79 columns as installed; _Y8 lets it write them whole.
printf '#!/bin/sh\nexec "%s" "$@" _Y8\n' "$astrolog" > astrolog-whole
chmod +x astrolog-whole

table_with() {  # program, table
  sed -e "s|^astrolog_commandline=.*|astrolog_commandline= $1|" \
      -e "s|^input_data=.*|input_data= demo-chart.dat|" \
      -e "s|^astrolog_datfile=.*|astrolog_datfile= demo-settings.dat|" \
      -e "s|^astrolog_output=.*|astrolog_output= listing.txt|" \
      -e "s|^vantelorix_output=.*|vantelorix_output= $2|" \
      "$root/examples/demo.vxc" > run.vxc
  "$vantelorix" run.vxc < /dev/null > /dev/null
}
table_with "$engine" engine.csv
table_with "$work/astrolog-whole" astrolog.csv
awk -F';' '
  NR == FNR { for (i = 1; i <= NF; i++) cell[FNR, i] = $i; header[FNR] = $0; next }
  FNR == 1 { if ($0 != header[1]) { print "the two tables have different columns"; differ_cols = 1 } next }
  {
    for (i = 2; i <= NF; i++) {
      if ($i == "") continue
      cells++
      a = cell[FNR, i]; b = $i; gsub(",", ".", a); gsub(",", ".", b)
      d = a - b; if (d < 0) d = -d
      if (d > 0.01) { off++; if (d > worst) worst = d }
    }
  }
  END { printf "%d of %d cells differ by more than 0.01 (largest %.2f)\n", off, cells, worst }
' engine.csv astrolog.csv

days=("$@")
[ ${#days[@]} -gt 0 ] || days=("1 1 2027" "3 7 2027" "6 21 2027" "12 31 2027" "3 1 2100" "6 1 1570" "6 1 2450")
for day in "${days[@]}"; do
  # shellcheck disable=SC2086
  "$engine" -i demo-chart.dat -i demo-settings.dat -T $day -R > engine.txt 2>&1 || true
  # shellcheck disable=SC2086
  "$astrolog" -i demo-chart.dat -i demo-settings.dat -T $day -R _Y8 > astrolog.txt 2>&1 < /dev/null || true
  if cmp -s engine.txt astrolog.txt; then
    echo "-T $day: listings identical"
  else
    echo "-T $day: listings differ:"
    diff astrolog.txt engine.txt | head -20 || true
  fi
done
