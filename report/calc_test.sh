#!/usr/bin/env bash
# The workbook in its real client: runs vantelorix with transit-engine on the
# demo configuration (its paths moved into WORKDIR), writes the workbook and
# the --csv summary of the demo's table and of two small fixtures (a column
# zero throughout with negative and large powers; a single row), lets
# LibreOffice Calc open every workbook headless and save it as flat
# OpenDocument, and checks what Calc read with check_calc_export.py; and the
# demo's workbook made with --config, whose Events sheet check_calc_events.py
# checks against the events file.
#   calc_test.sh VANTELORIX ENGINE REPORT_PROGRAM SOURCE_DIR WORKDIR
set -euo pipefail
vantelorix=$1
engine=$2
program=$3
source=$4
work=$5
here=$(cd "$(dirname "$0")" && pwd)
soffice=${SOFFICE:-/usr/bin/soffice}

if [ ! -x "$soffice" ]; then
  echo "FAIL: $soffice is missing; install it with scripts/setup-tests.sh" \
       "(Debian package libreoffice-calc) to run this test" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work/books" "$work/calc"
sed -e "s#build/transit-engine#$engine#" \
    -e "s#examples/#$source/examples/#g" \
    -e "s#build/demo-listing.txt#$work/listing.txt#" \
    -e "s#build/demo-table.csv#$work/demo.csv#" \
    "$source/examples/demo.vxc" > "$work/demo.vxc"
"$vantelorix" "$work/demo.vxc" < /dev/null > "$work/console.txt"
grep -q "Done." "$work/console.txt"
cp "$here/testdata/extremes.csv" "$here/testdata/single_row.csv" "$work/"

names=(demo extremes single_row)
for name in "${names[@]}"; do
  "$program" "$work/$name.csv" -o "$work/$name.html" --csv "$work/$name-windows.csv" \
    --xlsx "$work/books/$name.xlsx"
done

"$program" "$work/demo.csv" -o "$work/demo_events.html" --config "$work/demo.vxc" \
  --xlsx "$work/books/demo_events.xlsx" --events "$work/demo-events.csv"

# A private profile, so that no user's settings or running office interfere.
timeout 300 "$soffice" -env:UserInstallation="file://$work/profile" --headless \
  --norestore --convert-to fods --outdir "$work/calc" "$work"/books/*.xlsx \
  > "$work/soffice.log" 2>&1 || { cat "$work/soffice.log" >&2; exit 1; }

fail=0
for name in "${names[@]}"; do
  python3 "$here/check_calc_export.py" "$work/$name.csv" "$work/$name-windows.csv" \
    "$work/calc/$name.fods" || fail=1
done
python3 "$here/check_calc_events.py" "$work/demo-events.csv" "$work/calc/demo_events.fods" ||
  fail=1
exit $fail
