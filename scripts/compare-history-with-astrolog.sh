#!/usr/bin/env bash
# Hand-run check of build/transit-engine against a real Astrolog 7.80 far
# from the years the ephemeris files cover: natal charts and transit days
# spread over 1000 to 3000 (random but repeatable), every listing and every
# message on standard error compared byte for byte, with all minor objects
# listed on both sides (-R -RT Chiron ...). Then daily tables across the
# 29 February that 1900 and 2100 lack, with builtin and with Astrolog.
# Needs an Astrolog binary (default ../shared/astrolog-7.80/astrolog, or
# ASTROLOG_BIN); tests and CI never run this.
# Usage: scripts/compare-history-with-astrolog.sh [COUNT] [SEED]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
astrolog=${ASTROLOG_BIN:-$root/../shared/astrolog-7.80/astrolog}
[ -x "$astrolog" ] || { echo "no Astrolog at $astrolog (set ASTROLOG_BIN)"; exit 2; }
astrolog=$(realpath "$astrolog")
engine=$root/build/transit-engine
vantelorix=$root/build/vantelorix
count=${1:-200}
RANDOM=${2:-1}
export SE_EPHE_PATH=${SE_EPHE_PATH:-/usr/share/libswe/ephe}
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
cp "$root/examples/demo-chart.dat" "$root/examples/demo-settings.dat" "$work/"
cd "$work"

# A day every month has, so that any year takes it, in $m $d $y (no
# subshells: they would draw the same numbers again).
draw_day() {  # first year, years
  m=$((1 + RANDOM % 12)) d=$((1 + RANDOM % 28)) y=$(($1 + (RANDOM * 32768 + RANDOM) % $2))
}

same=0
differ=0
warned=0
for ((i = 0; i < count; i++)); do
  draw_day 1000 2001
  # Zones with minutes as local mean time has them, "-0:35" among them.
  if ((RANDOM % 2)); then sign=-; else sign=; fi
  printf -- '@0102\n/qb %d %d %d %d:%02d ST %s%d:%02d %dE%02d %dN%02d\n' \
    "$m" "$d" "$y" $((RANDOM % 24)) $((RANDOM % 60)) "$sign" $((RANDOM % 7)) $((RANDOM % 60)) \
    $((RANDOM % 60)) $((RANDOM % 60)) $((RANDOM % 60)) $((RANDOM % 60)) > chart.dat
  # Half the runs a transit day of the same era, half a day of today's.
  chart_day="$m/$d/$y"
  if ((i % 2 == 0)); then draw_day 1000 2001; else draw_day 2000 60; fi
  day="$m $d $y"
  args=(-i demo-settings.dat -i chart.dat -T $day -R -RT Chiron Ceres Pallas Juno Vesta _Y8)
  "$engine" "${args[@]}" > engine.txt 2> engine.err || true
  "$astrolog" "${args[@]}" > astrolog.txt 2> astrolog.err < /dev/null || true
  [ -s astrolog.err ] && warned=$((warned + 1))
  if cmp -s engine.txt astrolog.txt && cmp -s engine.err astrolog.err; then
    same=$((same + 1))
  else
    differ=$((differ + 1))
    echo "differs: -T $day, chart: $(tail -n 1 chart.dat)"
    diff astrolog.txt engine.txt | head -6 || true
    diff astrolog.err engine.err | head -4 || true
  fi
done
echo "$same of $((same + differ)) listings and messages identical ($warned with an ephemeris message)"

# Astrolog cuts lines at 79 columns as installed; _Y8 lets it write them whole.
printf '#!/bin/sh\nexec "%s" "$@" _Y8\n' "$astrolog" > astrolog-whole
chmod +x astrolog-whole
table_with() {  # program, table, first day, end day
  sed -e "s|^astrolog_commandline=.*|astrolog_commandline= $1|" \
      -e "s|^input_data=.*|input_data= demo-chart.dat|" \
      -e "s|^astrolog_datfile=.*|astrolog_datfile= demo-settings.dat|" \
      -e "s|^astrolog_output=.*|astrolog_output= listing.txt|" \
      -e "s|^vantelorix_output=.*|vantelorix_output= $2|" \
      -e "s|^date_start=.*|date_start= $3|" \
      -e "s|^date_end=.*|date_end= $4|" \
      "$root/examples/demo.vxc" > run.vxc
  "$vantelorix" run.vxc < /dev/null > /dev/null 2>&1
}
for range in "20 2 1900:10 3 1900" "20 2 2100:10 3 2100" "20 2 1500:10 3 1500" "1 10 1582:20 10 1582"; do
  table_with builtin builtin.csv "${range%:*}" "${range#*:}"
  table_with "$work/astrolog-whole" astrolog.csv "${range%:*}" "${range#*:}"
  if cmp -s builtin.csv astrolog.csv; then
    echo "daily ${range%:*} to ${range#*:}: tables identical, $(($(wc -l < builtin.csv) - 1)) rows"
  else
    echo "daily ${range%:*} to ${range#*:}: tables differ"
    diff astrolog.csv builtin.csv | head -6 || true
  fi
done
