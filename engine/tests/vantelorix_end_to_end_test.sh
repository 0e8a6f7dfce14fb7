#!/usr/bin/env bash
# The whole job: vantelorix runs transit-engine once per day over ten days of
# January 2027 for the demo chart, and the table must show the transits the
# engine lists for those days (Pluto conjunct and Neptune sextile the natal
# Moon) with the same powers, and nothing for a combination not in effect.
# Exits 77 (skipped) while vantelorix has not been built.
# Usage: vantelorix_end_to_end_test.sh PATH/TO/vantelorix PATH/TO/transit-engine
set -u
[ -x "$1" ] || { echo "skipped: $1 not built"; exit 77; }
vantelorix=$(realpath "$1")
engine=$(realpath "$2")
examples=$(realpath "$(dirname "$0")/../../examples")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples/demo-chart.dat" chart.dat
cp "$examples/demo-settings.dat" settings.dat
cat > run.vxc <<VXC
vantelorix_version_number= 0.91
wait_after_errors= 0
wait_after_end= 0
astrolog_commandline= $engine
input_data= chart.dat
astrolog_datfile= settings.dat
astrolog_output= listing.txt
vantelorix_output= table.csv
smart_mode= 0
smart_mode_power_threshold= 40.0
natal_moo= 1
transiting_nep= 1
transiting_plu= 1
Conjunction= 1
Sextile= 1
time_interval= 1
date_start= 1 1 2027
date_end= 10 1 2027
VXC
fail() { echo "FAIL: $*"; echo "--- table.csv:"; cat table.csv 2>/dev/null; exit 1; }

"$vantelorix" run.vxc < /dev/null > run.log 2>&1 || { cat run.log; fail "vantelorix exited $?"; }
[ -s table.csv ] || { cat run.log; fail "no table written"; }

# Column of a title such as "tPlu Con nMoo" in the header, 0 when absent.
column_of() {
  head -n 1 table.csv | tr -d '\r' | tr ';' '\n' | grep -nxF "\"$1\"" | cut -d: -f1 | head -n 1
}
# Power of a transit in the engine's own listing for day D of January 2027.
engine_power() {  # day, transiting name, aspect, natal name
  "$engine" -i chart.dat -i settings.dat -T 1 "$1" 2027 -R |
    awk -v b="$2" -v a="$3" -v n="$4" '$3 == b && $5 == a && $8 == n { print $NF }'
}

pluto_con=$(column_of "tPlu Con nMoo")
neptune_sex=$(column_of "tNep Sex nMoo")
pluto_sex=$(column_of "tPlu Sex nMoo")
[ -n "$pluto_con" ] || fail "no column tPlu Con nMoo"
[ -n "$neptune_sex" ] || fail "no column tNep Sex nMoo"
[ -n "$pluto_sex" ] || fail "no column tPlu Sex nMoo"

rows=0
while IFS=';' read -r -a cells; do
  date=${cells[0]}
  [[ "$date" =~ ^([0-9]+)\.1\.2027$ ]] || fail "row date \"$date\""
  day=${BASH_REMATCH[1]}
  for check in "$pluto_con Pluto Con Moon 150 200" "$neptune_sex Neptune Sex Moon 120 160"; do
    read -r col body aspect natal low high <<< "$check"
    cell=${cells[$((col - 1))]}
    value=${cell/,/.}
    want=$(engine_power "$day" "$body" "$aspect" "$natal")
    awk -v v="$value" -v lo="$low" -v hi="$high" 'BEGIN { exit !(v >= lo && v <= hi) }' ||
      fail "$date $body $aspect $natal: power \"$cell\" not between $low and $high"
    awk -v v="$value" -v w="$want" 'BEGIN { d = v - w; exit !(w != "" && d < 0.006 && d > -0.006) }' ||
      fail "$date $body $aspect $natal: table \"$cell\", engine listing \"$want\""
  done
  [ "${cells[$((pluto_sex - 1))]}" = "0,00" ] || fail "$date tPlu Sex nMoo should be 0,00"
  rows=$((rows + 1))
done < <(tail -n +2 table.csv | tr -d '\r' | grep -v '^$')
[ "$rows" -ge 9 ] || fail "only $rows rows for 1 to 10 January"
echo "vantelorix + transit-engine: $rows days checked"
