#!/usr/bin/env bash
# vantelorix-batch against the same work as separate vantelorix runs, side
# by side in one farm-bench call: N random charts (default 1,000), one year
# daily, smart mode, the engine built in, --jobs 2; then peak memory of a
# batch of N/10 charts against one of N (flat: the same).
#   bash bench/batch/run.sh [BUILD_DIR] [CHARTS] [ROUNDS]   (build-bench 1000 3)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(cd "${1:-build-bench}" && pwd)
charts=${2:-1000}
rounds=${3:-3}
for program in vantelorix vantelorix-batch; do
  [ -x "$build/$program" ] || { echo "build $build/$program first" >&2; exit 1; }
done
work="$build/bench-batch"
rm -rf "$work"
mkdir -p "$work/configs" "$work/single"
template=bench/batch/one-year-builtin.vxc
awk -v n="$charts" -v seed=7 -f bench/batch/random_charts.awk > "$work/list.csv"
awk -v n="$((charts / 10))" -v seed=7 -f bench/batch/random_charts.awk > "$work/list-tenth.csv"

# The chart files the batch writes are the inputs of the separate runs.
"$build/vantelorix-batch" "$work/list.csv" "$template" "$work/prepared" --jobs 2 > /dev/null
for chart in "$work"/prepared/charts/*.dat; do
  id=$(basename "$chart" .dat)
  sed -e "s#^input_data=.*#input_data= \"$chart\"#" \
    -e "s#^vantelorix_output=.*#vantelorix_output= \"$work/single/$id.csv\"#" \
    -e "s#^astrolog_output=.*#astrolog_output= \"$work/listing.txt\"#" \
    "$template" > "$work/configs/$id.vxc"
done
# One after the other, as a researcher without the batch would run them.
cat > "$work/separate.sh" <<SH
for config in "$work"/configs/*.vxc; do "$build/vantelorix" "\$config" > /dev/null || exit 1; done
SH
cat > "$work/batch.sh" <<SH
rm -rf "$work/out"
exec "$build/vantelorix-batch" "\$1" "$template" "$work/out" --jobs 2 > /dev/null
SH

echo "== $charts charts, one year daily: vantelorix-batch --jobs 2 (A) against $charts vantelorix runs (B)"
farm-bench -n "$rounds" --warmup 0 --timeout 3600 --vs "sh $work/separate.sh" \
  -- sh "$work/batch.sh" "$work/list.csv"
# The same tables, byte for byte.
for table in "$work"/single/*.csv; do
  cmp -s "$table" "$work/out/$(basename "$table")" || { echo "differs: $table" >&2; exit 1; }
done
echo "(the tables of both are the same, byte for byte)"

# farm-bench cannot see a peak below its own (about 11 MiB): GNU time can.
echo "== Peak memory (maximum resident set, KiB): $((charts / 10)) charts, then $charts"
for list in list-tenth.csv list.csv; do
  /usr/bin/time -f "$list: %M KiB, %e s" sh "$work/batch.sh" "$work/$list"
done
