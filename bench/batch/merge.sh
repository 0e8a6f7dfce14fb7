#!/usr/bin/env bash
# The long table of a study: --merge over tables of every transiting body,
# aspect and natal point of the demo (540 columns, smart mode off, daily,
# the engine built in), peak memory for CHARTS/10 and CHARTS charts (GNU
# time: it must not grow with the charts), and the merge's time side by
# side with sha256sum over the same tables (farm-bench, paired runs), for
# the plain long table and for .gz.
#   bash bench/batch/merge.sh [BUILD_DIR] [CHARTS] [YEARS] [ROUNDS]   (build-bench 300 1 3)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build-bench}" && pwd)
charts=${2:-300}
years=${3:-1}
rounds=${4:-3}
[ -x "$build/vantelorix-batch" ] || { echo "build $build/vantelorix-batch first" >&2; exit 1; }
work="$build/bench-merge"
rm -rf "$work"
mkdir -p "$work"
sed -e 's/^smart_mode=.*/smart_mode= 0/' -e "s/^date_end=.*/date_end= 1 1 $((2027 + years))/" \
  -e "s#^astrolog_datfile= *#astrolog_datfile= $PWD/#" \
  bench/batch/one-year-builtin.vxc > "$work/template.vxc"
awk -v n="$charts" -v seed=7 -f bench/batch/random_charts.awk > "$work/list.csv"
head -n "$((charts / 10 + 1))" "$work/list.csv" > "$work/list-tenth.csv"
echo "== computing $charts tables ($years years daily, 540 columns)"
/usr/bin/time -f "tables: %e s, %M KiB" "$build/vantelorix-batch" "$work/list.csv" "$work/template.vxc" \
  "$work/out" --jobs 2 > /dev/null
du -sh --exclude=charts "$work/out"

echo "== Peak memory of --merge (maximum resident set): $((charts / 10)) charts, then $charts"
for list in list-tenth.csv list.csv; do
  for long in long.csv long.csv.gz; do
    /usr/bin/time -f "$list -> $long: %M KiB, %e s" "$build/vantelorix-batch" "$work/$list" \
      "$work/template.vxc" "$work/out" --merge "$work/$long" > /dev/null
  done
done
ls -l "$work/long.csv" "$work/long.csv.gz"
wc -l < "$work/long.csv"

cat > "$work/sha.sh" <<SH
exec sha256sum \$(awk -F'[;,]' 'NR > 1 { print "$work/out/" \$1 ".csv" }' "$work/list.csv") > /dev/null
SH
echo "== --merge LONG.csv (A) against sha256sum of the same tables (B)"
farm-bench -n "$rounds" --warmup 1 --timeout 3600 --vs "sh $work/sha.sh" -- \
  "$build/vantelorix-batch" "$work/list.csv" "$work/template.vxc" "$work/out" --merge "$work/long.csv"
echo "== --merge LONG.csv.gz (A) against sha256sum of the same tables (B)"
farm-bench -n "$rounds" --warmup 1 --timeout 3600 --vs "sh $work/sha.sh" -- \
  "$build/vantelorix-batch" "$work/list.csv" "$work/template.vxc" "$work/out" --merge "$work/long.csv.gz"
