#!/usr/bin/env bash
# The event search against its yardsticks, side by side in each round:
#  1. every transiting body Sun to Pluto against the twelve natal points in
#     the five major aspects (540 combinations) over ten years, against
#     Astrolog 7.80's transit search (-t) at its finest setting (:d 2880)
#     for the same bodies, aspects and years, when the real Astrolog 7.80 is
#     found (ASTROLOG=path, default ../shared/astrolog-7.80/astrolog beside
#     the repository); skipped otherwise;
#  2. the search's peak memory over one year and over ten;
#  3. the demo's transits over its year against vantelorix-report on the
#     demo's table.
#   bench/events/run.sh [BUILD_DIR] [ROUNDS]   (default: build-bench, 3)
# Times are wall and processor (user + system) seconds of the whole process;
# on a shared machine the processor time is the steadier figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
rounds=${2:-3}
astrolog=${ASTROLOG:-$root/../shared/astrolog-7.80/astrolog}
settings=$root/examples/demo-settings.dat
chart=$root/examples/demo-chart.dat
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command; prints "WALL CPU" in seconds.
timed() {
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >"$work/out" 2>"$work/err" || {
    cat "$work/err" >&2
    return 1
  }
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/time"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", (b > 0 ? a / b : 0) }'; }

echo "== 540 combinations over ten years (1.1.2027 to 1.1.2037), one thread"
if [ -x "$astrolog" ]; then
  # The same chart and settings; natal points Sun to Pluto, Ascendant,
  # Midheaven; transiting Sun, Mercury to Pluto; -A 5 from the settings.
  astrolog_args=(-i "$chart" -i "$settings" :d 2880 =b0
    -R0 Sun Moo Mer Ven Mar Jup Sat Ura Nep Plu Asc Mid
    -RT0 Sun Mer Ven Mar Jup Sat Ura Nep Plu -tY 2027 10)
  for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      ours=$(timed "$build/events_bench" --years 10 "$settings" "$chart")
      theirs=$(SE_EPHE_PATH=/usr/share/libswe/ephe timed "$astrolog" "${astrolog_args[@]}")
    else
      theirs=$(SE_EPHE_PATH=/usr/share/libswe/ephe timed "$astrolog" "${astrolog_args[@]}")
      ours=$(timed "$build/events_bench" --years 10 "$settings" "$chart")
    fi
    read -r ow oc <<<"$ours"
    read -r tw tc <<<"$theirs"
    echo "round $round: events ${ow} s wall ${oc} s cpu; Astrolog :d 2880 -t ${tw} s wall ${tc} s cpu;" \
      "ratio wall $(ratio "$ow" "$tw"), cpu $(ratio "$oc" "$tc") (goal: at most 0.1)"
  done
else
  echo "(Astrolog 7.80 not found at $astrolog: the comparison is skipped)"
  for round in $(seq "$rounds"); do
    echo "round $round: events $(timed "$build/events_bench" --years 10 "$settings" "$chart") (wall, cpu s)"
  done
fi

echo "== Peak memory of the search, one year and ten"
for years in 1 10; do
  "$build/events_bench" --years "$years" "$settings" "$chart"
done

echo "== The demo's transits over its year against the report on its table"
sed -e "s|^astrolog_output=.*|astrolog_output= $work/listing.txt|" \
    -e "s|^vantelorix_output=.*|vantelorix_output= $work/demo-table.csv|" \
    -e "s|^input_data=.*|input_data= $chart|" \
    -e "s|^astrolog_datfile=.*|astrolog_datfile= $settings|" \
    "$root/examples/demo.vxc" >"$work/demo.vxc"
"$build/vantelorix" "$work/demo.vxc" </dev/null >/dev/null
echo "the demo table has $(head -1 "$work/demo-table.csv" | tr ';' '\n' | grep -c '"') transits"
# Each side run 20 times in a row, as one timed command: the report alone
# takes about as long as the clock's 10 ms resolution.
twenty='for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do "$@" >/dev/null || exit 1; done'
for round in $(seq "$rounds"); do
  report=$(timed sh -c "$twenty" sh "$build/vantelorix-report" "$work/demo-table.csv" -o "$work/report.html")
  events=$(timed sh -c "$twenty" sh "$build/events_bench" --table "$work/demo-table.csv" "$settings" "$chart")
  read -r rw rc <<<"$report"
  read -r ew ec <<<"$events"
  echo "round $round, 20 runs each: events ${ew} s wall ${ec} s cpu; report ${rw} s wall ${rc} s cpu;" \
    "ratio wall $(ratio "$ew" "$rw"), cpu $(ratio "$ec" "$rc") (goal: at most 0.1)"
done
"$build/events_bench" --table "$work/demo-table.csv" "$settings" "$chart"
