#!/usr/bin/env bash
# The event search of the progressed and the directed clock against
# Astrolog 7.80's search of progressed aspects at its finest setting, side by
# side in each round (alternating which goes first): every progressed point
# Sun to Pluto, Ascendant and Midheaven against the same twelve natal points
# in the five major aspects (720 combinations) over ten years (1.1.2027 to
# 1.1.2037), demo chart and settings, against `:d 2880 -tpY 2027 10` for the
# same points; the same for the directed points against `_p0 ... -tpY`
# (Astrolog 7.80's -tp searches secondary progressions whatever the kind of
# progression: with _p0 its list is the same, byte for byte, so this is the
# yardstick for both clocks).
# Skipped when the real Astrolog 7.80 is not found (ASTROLOG=path, default
# ../shared/astrolog-7.80/astrolog beside the repository).
#   bench/clocks/events.sh [BUILD_DIR] [ROUNDS]   (default: build-bench, 3)
# Times are wall and processor (user + system) seconds of the whole process.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench}
rounds=${2:-3}
astrolog=${ASTROLOG:-$root/../shared/astrolog-7.80/astrolog}
settings=$root/examples/demo-settings.dat
chart=$root/examples/demo-chart.dat
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ ! -x "$astrolog" ]; then
  echo "(Astrolog 7.80 not found at $astrolog: the comparison is skipped)"
  exit 0
fi

# Runs a command; prints "WALL CPU" in seconds, and keeps its output.
timed() {
  local out=$1
  shift
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >"$out" 2>"$work/err" || {
    cat "$work/err" >&2
    return 1
  }
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$work/time"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", (b > 0 ? a / b : 0) }'; }

points=(Sun Moo Mer Ven Mar Jup Sat Ura Nep Plu Asc Mid)
for clock in progressed directed; do
  kind=_p
  [ "$clock" = directed ] && kind=_p0
  astrolog_args=(-i "$chart" -i "$settings" :d 2880 =b0 "$kind"
    -R0 "${points[@]}" -RT0 "${points[@]}" -tpY 2027 10)
  echo "== $clock: 720 combinations over ten years, one thread, against Astrolog $kind :d 2880 -tpY"
  for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
      ours=$(timed "$work/ours" "$build/events_bench" "--$clock-years" 10 "$settings" "$chart")
      theirs=$(SE_EPHE_PATH=/usr/share/libswe/ephe timed "$work/theirs" "$astrolog" "${astrolog_args[@]}")
    else
      theirs=$(SE_EPHE_PATH=/usr/share/libswe/ephe timed "$work/theirs" "$astrolog" "${astrolog_args[@]}")
      ours=$(timed "$work/ours" "$build/events_bench" "--$clock-years" 10 "$settings" "$chart")
    fi
    read -r ow oc <<<"$ours"
    read -r tw tc <<<"$theirs"
    echo "round $round: events ${ow} s wall ${oc} s cpu ($(cat "$work/ours"));" \
      "Astrolog ${tw} s wall ${tc} s cpu ($(grep -c ' progr ' "$work/theirs") exact moments);" \
      "ratio wall $(ratio "$ow" "$tw"), cpu $(ratio "$oc" "$tc") (goal: at most 0.1)"
  done
done
