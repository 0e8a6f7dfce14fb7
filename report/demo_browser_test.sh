#!/usr/bin/env bash
# The demo's own report in a browser: runs vantelorix with transit-engine on
# the demo configuration (its paths moved into WORKDIR), then hands the table
# to browser_test.sh.
#   demo_browser_test.sh VANTELORIX ENGINE REPORT_PROGRAM SOURCE_DIR WORKDIR
set -euo pipefail
vantelorix=$1
engine=$2
program=$3
source=$4
work=$5

rm -rf "$work"
mkdir -p "$work"
sed -e "s#build/transit-engine#$engine#" \
    -e "s#examples/#$source/examples/#g" \
    -e "s#build/demo-listing.txt#$work/listing.txt#" \
    -e "s#build/demo-table.csv#$work/demo-table.csv#" \
    "$source/examples/demo.vxc" > "$work/demo.vxc"
"$vantelorix" "$work/demo.vxc" < /dev/null > "$work/console.txt"
grep -q "Done." "$work/console.txt"
bash "$(dirname "$0")/browser_test.sh" "$program" "$work/demo-table.csv" "$work/browser"
