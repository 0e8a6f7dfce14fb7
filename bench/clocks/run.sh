#!/usr/bin/env bash
# Ten years daily with every progressed and directed body beside every
# transiting body, against the same run with the transiting bodies alone,
# both with the engine inside vantelorix (builtin), side by side in one call
# of farm-bench (the ratio is taken pair by pair).
# With BASELINE (another build's vantelorix, such as one of an earlier commit
# kept beside this build's, so that it finds the same astrolog.as), each of
# the two runs is also timed side by side with the same run of BASELINE.
#   bash bench/clocks/run.sh [BUILD] [ROUNDS] [BASELINE]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
rounds=${2:-5}
baseline=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# bench/ten-years.vxc (the demo chart, every transiting body, aspect and
# natal point) on builtin, its files in the work folder, smart mode's
# threshold at 100 for both: at 60 every clock together finds more than 99
# relevant transits, which stops a run.
sed -e "s#^astrolog_commandline=.*#astrolog_commandline= builtin#" \
    -e "s#^smart_mode_power_threshold=.*#smart_mode_power_threshold= 100.0#" \
    -e "s#^astrolog_output=.*#astrolog_output= $work/transits.txt#" \
    -e "s#^vantelorix_output=.*#vantelorix_output= $work/transits.csv#" \
    bench/ten-years.vxc > "$work/transits.vxc"
sed -e "s#transits\.#clocks.#g" "$work/transits.vxc" > "$work/clocks.vxc"
for kind in progressed directed; do
  for code in sun moo mer ven mar jup sat ura nep plu asc mid; do
    echo "${kind}_${code}= 1" >> "$work/clocks.vxc"
  done
done

# Once each, to show what the tables hold.
"$build/vantelorix" "$work/transits.vxc" | grep "relevant transits"
"$build/vantelorix" "$work/clocks.vxc" | grep "relevant transits"
echo "transits alone: $(head -1 "$work/transits.csv" | tr ';' '\n' | grep -c '"t') columns;" \
     "with every clock: $(head -1 "$work/clocks.csv" | tr ';' '\n' | grep -c '"[pd]') progressed" \
     "and directed columns more"

farm-bench -n "$rounds" --timeout 600 \
  --vs "$build/vantelorix $work/transits.vxc" -- "$build/vantelorix" "$work/clocks.vxc"

if [ -n "$baseline" ]; then
  for run in transits clocks; do
    echo "== $run: this build (A) against $baseline (B)"
    farm-bench -n "$rounds" --timeout 600 \
      --vs "$baseline $work/$run.vxc" -- "$build/vantelorix" "$work/$run.vxc"
  done
  echo "== every clock against the transits alone, $baseline"
  farm-bench -n "$rounds" --timeout 600 \
    --vs "$baseline $work/transits.vxc" -- "$baseline" "$work/clocks.vxc"
fi
