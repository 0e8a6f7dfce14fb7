#!/usr/bin/env bash
# Hand-run check of build/transit-engine's progressed listings (-Tp) against
# a real Astrolog 7.80: N random natal charts, moments and settings files
# (secondary progressions, solar arc directions and solar arc houses, the
# rates -pd and -pC, restrictions on either side, aspects, orbs, weights,
# zones and places, house systems, nodes), each run with both orders of the
# two -i files. Counts the cases whose listings are equal line for line,
# those that differ (the first few are shown) and the refusals of each
# program. Needs an Astrolog binary (default ../shared/astrolog-7.80/astrolog,
# or ASTROLOG_BIN); tests and CI never run this.
# With TRANSITS=1 the same cases run as transit listings (-T, -Tt), which
# the progression settings must leave alone.
# Usage: [TRANSITS=1] scripts/compare-progressions-with-astrolog.sh [N [SEED]]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
astrolog=${ASTROLOG_BIN:-$root/../shared/astrolog-7.80/astrolog}
[ -x "$astrolog" ] || { echo "no Astrolog at $astrolog (set ASTROLOG_BIN)"; exit 2; }
astrolog=$(realpath "$astrolog")
engine=$root/build/transit-engine
[ -x "$engine" ] || { echo "build transit-engine first"; exit 2; }
export SE_EPHE_PATH=${SE_EPHE_PATH:-/usr/share/libswe/ephe}
count=${1:-300}
seed=${2:-25}
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
cd "$work"

# Writes case-K.chart, case-K.settings and case-K.moment for K = 1..N, the
# same for the same seed.
awk -v n="$count" -v seed="$seed" '
function pick(list,   parts, k) { k = split(list, parts, " "); return parts[1 + int(rand() * k)] }
function chance(percent) { return rand() * 100 < percent }
function hours() { return sprintf("%d:%02d", int(rand() * 24), int(rand() * 60)) }
function place() {
  return sprintf("%d%s%02d %d%s%02d", int(rand() * 180), pick("W E"), int(rand() * 60),
                 int(rand() * 76), pick("N S"), int(rand() * 60))
}
function day() { return 1 + int(rand() * 28) }
# Objects the engine places on either side (no cusps but the four angles).
function objects(   k, i, text) {
  k = 1 + int(rand() * 4)
  for (i = 0; i < k; i++)
    text = text " " pick("Sun Moo Mer Ven Mar Jup Sat Ura Nep Plu Chi Cer Pal Jun Ves Nod Sou Lil For Ver Eas Asc Mid Des Nad 0")
  return text
}
function weights(count, most,   i, text) {
  for (i = 0; i < count; i++) text = text " " (1 + int(rand() * most))
  return text
}
BEGIN {
  srand(seed)
  for (c = 1; c <= n; c++) {
    file = "case-" c ".chart"
    print "@0102" > file
    date = pick("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec") " " day() " " (1900 + int(rand() * 121))
    if (chance(50))
      print "/qb " date " " hours() " " pick("ST DT") " " pick("5:00 -1:00 0 8:00W 5:30E -10 3") " " place() > file
    else
      print "/qa " date " " hours() " " pick("-2 0 6 -9:30") " " place() > file
    if (chance(50)) print "/zi \"Random Chart\" \"Somewhere\"" > file
    close(file)

    file = "case-" c ".settings"
    print "@0102" > file
    if (chance(60)) print "-z " pick("-1:00 5:00 0 -5:30 8:00W 3E") > file
    if (chance(40)) print "-z0 " pick("0 1") > file
    if (chance(20)) print "-zl " place() > file
    if (chance(20)) print "-c " int(rand() * 24) > file
    if (chance(40)) print "-A " pick("5 5 6 8 11") > file
    if (chance(40)) print "-Ao " (1 + int(rand() * 5)) " " pick("3 5 8 10 12") > file
    if (chance(20)) print "-Am " pick("Sun Moo Nod Asc Mid") " " pick("1 3 5") > file
    if (chance(20)) print "-Ad " pick("Sun Moo Mar Asc") " " pick("0 1 2") > file
    if (chance(20)) print "-YjT 1 10" weights(10, 50) > file
    if (chance(20)) print "-Yj 1 10" weights(10, 30) > file
    if (chance(20)) print "-YjA 1 5 1 " pick("0.8 0.5") " 0.8 " pick("0.6 0.3") " 0.6" > file
    if (chance(60)) print "-RT" objects() > file
    if (chance(40)) print "-R" objects() > file
    if (chance(15)) print "-RT0" objects() > file
    if (chance(15)) print "-R0" objects() > file
    if (chance(20)) print "-RA " pick("Squ Sex Tri Opp") > file
    if (chance(50)) print "-pd " pick("365.24219 365.25 360 27.3 30 1 -365.25 3652.4") > file
    if (chance(40)) print "-pC " pick("1 365.25 27.3 0.5 2 -1") > file
    if (chance(60)) print pick("_p0 _p1 _p _p0") > file
    if (chance(15)) print pick("-Yn _Yn") > file
    if (chance(15)) print pick("-YC _YC =YC") > file
    if (chance(15)) print ":gs " pick("0 1 2") > file
    if (chance(10)) print "-YP " pick("0 1") > file
    if (chance(2)) print pick("-pd -pC") " 0" > file
    close(file)

    date = (1 + int(rand() * 12)) " " day() " " (1950 + int(rand() * 110))
    file = "case-" c ".moment"
    print (chance(20) ? "-Ttp " date " " hours() : "-Tp " date) > file
    close(file)
  }
}'

# The listings with the direction marks of the points of the houses set
# aside, and the orb word of a line whose moving object is one of them:
# Astrolog gives these points a motion of their own, which can turn
# backwards (the Vertex near the equator, the Ascendant beyond the polar
# circles); the engine, in -T as in -Tp, always moves them forward.
points='Ascendant|Descendant|Midheaven|Nadir|Vertex|East Point|Fortune'
moving_points='Ascenda|Descend|Midheav|Nadir|Vertex|East Po|Fortune'
without_point_motion() {
  sed -E -e "s/\[([A-Z][a-z][a-z])\] ($points)/(\1) \2/" \
         -e "/($moving_points) [[(<]/s/ - (pos|neg|app|sep|wax|wan) / - ~ /" \
         -e "s/($moving_points) [[<]([A-Z][a-z][a-z])[]>]/\1 (\2)/" "$1"
}

cases=0 equal=0 differ=0 points_only=0 both_refused=0 engine_refused=0 astrolog_refused=0 shown=0
for ((n = 1; n <= count; n++)); do
  cp "case-$n.chart" chart.dat
  cp "case-$n.settings" settings.dat
  when=$(cat "case-$n.moment")
  [ -n "${TRANSITS:-}" ] && when=$(sed -e 's/^-Tp /-T /' -e 's/^-Ttp /-Tt /' <<< "$when")
  for order in chart-first settings-first; do
    if [ "$order" = chart-first ]; then files=(-i chart.dat -i settings.dat); else files=(-i settings.dat -i chart.dat); fi
    cases=$((cases + 1))
    # shellcheck disable=SC2086
    "$astrolog" "${files[@]}" $when _Y8 < /dev/null > astrolog.txt 2> /dev/null
    # shellcheck disable=SC2086
    "$engine" "${files[@]}" $when > engine.txt 2> engine-error.txt
    engine_rc=$?
    grep -q '^Transits at: ' astrolog.txt && astrolog_ok=1 || astrolog_ok=0
    if [ "$engine_rc" -ne 0 ] && [ "$astrolog_ok" = 0 ]; then
      both_refused=$((both_refused + 1))
    elif [ "$engine_rc" -ne 0 ]; then
      engine_refused=$((engine_refused + 1))
      echo "engine refused case $n ($order, $when): $(cat engine-error.txt)"
    elif [ "$astrolog_ok" = 0 ]; then
      astrolog_refused=$((astrolog_refused + 1))
      echo "Astrolog refused case $n ($order, $when): $(head -c 200 astrolog.txt)"
    elif cmp -s astrolog.txt engine.txt; then
      equal=$((equal + 1))
    elif cmp -s <(without_point_motion astrolog.txt) <(without_point_motion engine.txt); then
      points_only=$((points_only + 1))
    else
      differ=$((differ + 1))
      if [ "$shown" -lt 5 ]; then
        shown=$((shown + 1))
        echo "== case $n ($order, $when) differs"
        cat chart.dat settings.dat
        diff astrolog.txt engine.txt | head -n 10
        [ -n "${KEEP_WORK:-}" ] && cp chart.dat "chart-$n.dat" && cp settings.dat "settings-$n.dat"
      fi
    fi
  done
done
echo "$cases cases: $equal equal, $points_only differ only in the motion of points of the houses," \
  "$differ differ otherwise, $both_refused refused by both, $engine_refused by the" \
  "engine alone, $astrolog_refused by Astrolog alone"
[ "$differ" -eq 0 ] && [ "$engine_refused" -eq 0 ] && [ "$astrolog_refused" -eq 0 ]
