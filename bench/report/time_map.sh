#!/usr/bin/env bash
# The report with --config on tables of every transiting body Sun to Pluto,
# natal point and major aspect (540 columns), daily, made with builtin and
# smart mode off, over one, ten and a hundred years (1.1.1950 to 1.1.2050):
# the report's wall time, peak memory (GNU time) and page size for each, the
# century side by side with BASELINE's vantelorix-report (e.g. a build of an
# earlier commit) when given, and the century page in headless Chromium
# (time_map_page.mjs; by turns with BASELINE's page when given).
#   bench/report/time_map.sh [BUILD_DIR] [BASELINE_BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source/build}" && pwd)
baseline=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

config() {  # NAME FIRST_DATE END_DATE
  sed -e "s#examples/#$source/examples/#g" \
      -e "s#build/demo-listing.txt#$work/listing.txt#" \
      -e "s#build/demo-table.csv#$work/$1.csv#" \
      -e "s#^smart_mode= .*#smart_mode= 0#" \
      -e "s#^date_start= .*#date_start= $2#" \
      -e "s#^date_end= .*#date_end= $3#" \
      "$source/examples/demo.vxc" > "$work/$1.vxc"
}
config one "1 1 2027" "1 1 2028"
config ten "1 1 2027" "1 1 2037"
config century "1 1 1950" "1 1 2050"

echo "| range | table | report wall | peak memory | page | windows |"
echo "|---|---|---|---|---|---|"
for name in one ten century; do
  "$build/vantelorix" "$work/$name.vxc" < /dev/null > /dev/null
  /usr/bin/time -o "$work/time.txt" -f "%e %M" "$build/vantelorix-report" "$work/$name.csv" \
    --config "$work/$name.vxc" -o "$work/$name.html" > "$work/$name.out"
  read -r wall kib < "$work/time.txt"
  echo "| $name | $(( $(wc -c < "$work/$name.csv") / 1000000 )) MB | $wall s |" \
       "$(( kib / 1024 )) MB | $(( $(wc -c < "$work/$name.html") / 1000 )) kB |" \
       "$(grep -o '([0-9]* windows' "$work/$name.out" | tr -d '(') |"
done

if [ -n "$baseline" ]; then
  echo
  echo "The century: this build (A) against $baseline (B):"
  farm-bench -n 3 --warmup 0 --timeout 900 \
    --vs "$baseline/vantelorix-report $work/century.csv --config $work/century.vxc -o $work/base.html" \
    -- "$build/vantelorix-report" "$work/century.csv" --config "$work/century.vxc" \
       -o "$work/century.html"
  echo "baseline page: $(( $(wc -c < "$work/base.html") / 1000 )) kB"
fi

echo
pages=("$work/century.html")
[ -n "$baseline" ] && pages+=("$work/base.html")
node "$here/time_map_page.mjs" "${pages[@]}"
