#!/usr/bin/env bash
# Smart mode must choose its columns for the chart the table is made for. A
# settings file's -z and -z0 change the chart read before it, so both passes
# have to name the files in the same order. For settings files that set the
# zone, the daylight saving or both to other values than the demo chart's,
# the smart table must be exactly the columns of the full table (smart mode
# off) whose power reaches the threshold on some day, with the same cells.
# Runs the bundled engine inside vantelorix, and also a real Astrolog when
# ASTROLOG_BIN names one (a hand check; tests never need it).
# Exits 77 (skipped) while vantelorix has not been built.
# Usage: smart_mode_chart_test.sh PATH/TO/vantelorix
set -u
[ -x "$1" ] || { echo "skipped: $1 not built"; exit 77; }
vantelorix=$(realpath "$1")
examples=$(realpath "$(dirname "$0")/../../examples")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples/demo-chart.dat" chart.dat

programs=(builtin)
if [ -n "${ASTROLOG_BIN:-}" ]; then
  # Astrolog cuts lines at 79 columns as installed; _Y8 lets it write them whole.
  printf '#!/bin/sh\nexec "%s" "$@" _Y8\n' "$(realpath "$ASTROLOG_BIN")" > astrolog-whole
  chmod +x astrolog-whole
  programs+=("$work/astrolog-whole")
  export SE_EPHE_PATH=${SE_EPHE_PATH:-/usr/share/libswe/ephe}
fi

write_config() {  # program, smart mode, table
  {
    cat <<VXC
wait_after_errors= 0
wait_after_end= 0
astrolog_commandline= $1
input_data= chart.dat
astrolog_datfile= settings.dat
astrolog_output= listing.txt
vantelorix_output= $3
smart_mode= $2
smart_mode_power_threshold= 100.0
time_interval= 1
date_start= 1 1 2027
date_end= 1 7 2027
Conjunction= 1
Opposition= 1
Square= 1
Sextile= 1
Trigon= 1
VXC
    for body in sun moo mer ven mar jup sat ura nep plu asc mid; do
      echo "natal_$body= 1"
    done
    for body in sun mer ven mar jup sat ura nep plu; do
      echo "transiting_$body= 1"
    done
  } > run.vxc
}

# The full table cut down to the columns whose maximum reaches 100.
relevant_columns() {
  awk -F';' '
    { rows[NR] = $0; if (NR == 1) { n = NF; next }
      for (i = 2; i < NF; i++) { v = $i; sub(",", ".", v); if (v + 0 >= 100) keep[i] = 1 } }
    END {
      for (r = 1; r <= NR; r++) {
        split(rows[r], f, ";"); line = f[1] ";"
        for (i = 2; i < n; i++) if (keep[i]) line = line f[i] ";"
        print line
      }
    }' "$1"
}

failures=0
for program in "${programs[@]}"; do
  for zone in "-z 5:00" "-z0 1" "-z 5:00|-z0 1"; do
    { cat "$examples/demo-settings.dat"; echo "$zone" | tr '|' '\n'; } > settings.dat
    label="$(basename "$program") with '$zone'"
    write_config "$program" 0 full.csv
    "$vantelorix" run.vxc < /dev/null > full.log 2>&1 || { cat full.log; echo "FAIL: $label: full run"; failures=$((failures + 1)); continue; }
    write_config "$program" 1 smart.csv
    "$vantelorix" run.vxc < /dev/null > smart.log 2>&1 || { cat smart.log; echo "FAIL: $label: smart run"; failures=$((failures + 1)); continue; }
    relevant_columns full.csv > expected.csv
    if ! cmp -s expected.csv smart.csv; then
      echo "FAIL: $label: smart columns differ from the full table's columns reaching 100"
      echo "  expected: $(head -1 expected.csv)"
      echo "  smart:    $(head -1 smart.csv)"
      failures=$((failures + 1))
    else
      echo "ok: $label: $(head -1 smart.csv | tr ';' '\n' | grep -c '"') columns"
    fi
  done
done
[ "$failures" -eq 0 ]
