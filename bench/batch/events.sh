#!/usr/bin/env bash
# An event study against the same work as separate vantelorix runs, side by
# side in one farm-bench call: SUBJECTS random charts with random events,
# --around 30 (61 days each) and --controls 10, the template of run.sh
# (smart mode at threshold 20, every body, aspect and natal point of the
# demo, builtin),
# --jobs 2; the separate runs are vantelorix on each chart file the batch
# wrote, over the range it records. Then the tables are compared.
#   bash bench/batch/events.sh [BUILD_DIR] [SUBJECTS] [ROUNDS]   (build-bench 1000 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build-bench}" && pwd)
subjects=${2:-1000}
rounds=${3:-1}
for program in vantelorix vantelorix-batch; do
  [ -x "$build/$program" ] || { echo "build $build/$program first" >&2; exit 1; }
done
work="$build/bench-events"
rm -rf "$work"
mkdir -p "$work/configs" "$work/single"
# Over 61 days a threshold of 60 finds nothing for some charts, which
# fails them; 20 finds something for every chart.
template="$work/template.vxc"
sed 's/^smart_mode_power_threshold=.*/smart_mode_power_threshold= 20.0/' \
  bench/batch/one-year-builtin.vxc > "$template"
awk -v n="$subjects" -v seed=7 -f bench/batch/random_charts.awk |
  awk -v seed=11 'BEGIN { srand(seed) }
    NR == 1 { print $0 ";event"; next }
    { printf "%s;%04d-%02d-%02d\n", $0, 2020 + int(rand() * 10), 1 + int(rand() * 12), 1 + int(rand() * 28) }' \
  > "$work/list.csv"
study=("$work/list.csv" "$template" --around 30 --controls 10 --seed 26 --jobs 2)

"$build/vantelorix-batch" "${study[0]}" "$template" "$work/prepared" "${study[@]:2}" > /dev/null
for chart in "$work"/prepared/charts/*.dat; do
  id=$(basename "$chart" .dat)
  read -r from to < <(sed -n 's/^; dates \(.*\) to \(.*\)$/\1 \2/p' "$chart")
  IFS=- read -r y1 m1 d1 <<< "$from"
  IFS=- read -r y2 m2 d2 <<< "$to"
  sed -e "s#^input_data=.*#input_data= \"$chart\"#" \
    -e "s#^vantelorix_output=.*#vantelorix_output= \"$work/single/$id.csv\"#" \
    -e "s#^astrolog_output=.*#astrolog_output= \"$work/listing.txt\"#" \
    -e "s/^date_start=.*/date_start= $((10#$d1)) $((10#$m1)) $y1/" \
    -e "s/^date_end=.*/date_end= $((10#$d2)) $((10#$m2)) $y2/" \
    "$template" > "$work/configs/$id.vxc"
done
cat > "$work/separate.sh" <<SH
for config in "$work"/configs/*.vxc; do "$build/vantelorix" "\$config" > /dev/null || exit 1; done
SH
cat > "$work/batch.sh" <<SH
rm -rf "$work/out"
exec "$build/vantelorix-batch" "${study[0]}" "$template" "$work/out" ${study[@]:2} > /dev/null
SH
charts=$(ls "$work"/prepared/charts | wc -l)
echo "== $subjects subjects and their controls ($charts charts of 61 days): vantelorix-batch (A) against $charts vantelorix runs (B)"
farm-bench -n "$rounds" --warmup 0 --timeout 3600 --vs "sh $work/separate.sh" -- sh "$work/batch.sh"
for table in "$work"/single/*.csv; do
  cmp -s "$table" "$work/out/$(basename "$table")" || { echo "differs: $table" >&2; exit 1; }
done
echo "(the tables of both are the same, byte for byte)"
