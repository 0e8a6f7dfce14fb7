#!/usr/bin/env bash
# Tables saved back by LibreOffice Calc (the real program, headless) read as
# the tables vantelorix wrote: vantelorix makes two tables of the demo chart
# with the bundled engine (a quarter of 2027, and December 1999 to January
# 2000), Calc opens each as a user in Germany or the US does and saves it
# back as CSV with ';', with the cells as shown (years of two digits, the
# default date display) and as stored (four-digit years); then
# vantelorix-report must give the same summary as from the original, and
# with --config the same events. A table with two-digit years and no
# --config is refused with the line and the fix.
#   calc_table_test.sh VANTELORIX REPORT_PROGRAM SOURCE_DIR WORKDIR
set -euo pipefail
vantelorix=$1
report=$2
source=$3
work=$4
soffice=${SOFFICE:-/usr/bin/soffice}

if [ ! -x "$soffice" ]; then
  echo "FAIL: $soffice is missing; install it with scripts/setup-tests.sh" \
       "(Debian package libreoffice-calc) to run this test" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
cd "$work"
cp "$source/examples/demo-chart.dat" chart.dat
cp "$source/examples/demo-settings.dat" settings.dat
make_config() {  # NAME FIRST LAST
  sed -e 's#^input_data= .*#input_data= chart.dat#' \
      -e 's#^astrolog_datfile= .*#astrolog_datfile= settings.dat#' \
      -e "s#^astrolog_output= .*#astrolog_output= $1-listing.txt#" \
      -e "s#^vantelorix_output= .*#vantelorix_output= $1.csv#" \
      -e "s#^date_start= .*#date_start= $2#" \
      -e "s#^date_end= .*#date_end= $3#" "$source/examples/demo.vxc" > "$1.vxc"
  "$vantelorix" "$1.vxc" < /dev/null > "$1-console.txt"
  grep -q "Done." "$1-console.txt"
}
make_config quarter "1 1 2027" "31 3 2027"
make_config millennium "1 12 1999" "31 1 2000"
tables=(quarter millennium)
for name in "${tables[@]}"; do
  "$report" "$name.csv" -o "$name.html" --csv "$name-windows.csv" > /dev/null
  "$report" "$name.csv" --config "$name.vxc" -o "$name.html" --events "$name-events.csv" \
    > /dev/null
done

# Calc's CSV filter options: field separator ';' (59), text delimiter '"'
# (34), UTF-8 (76), from line 1; on import the language the cells are read
# in (1031 German, 1033 English US), on export whether cells are saved as
# shown.
as_opened_de="CSV:59,34,76,1,,1031"
as_opened_en="CSV:59,34,76,1,,1033"
as_shown="59,34,76,1,,0,true,true,true"
as_stored="59,34,76,1,,0,true,true,false"
saves=(
  "de_DE as_opened_de as_shown two"
  "de_DE as_opened_de as_stored four"
  "en_US as_opened_de as_shown two"
  "en_US as_opened_de as_stored four"
  "en_US as_opened_en as_shown four"
)
for save in "${saves[@]}"; do
  read -r locale import export years <<< "$save"
  out="saved-$locale-$import-$export"
  mkdir -p "$out"
  # A private profile per locale, so that no user's settings interfere.
  LC_ALL=$locale.UTF-8 LANG=$locale.UTF-8 timeout 300 "$soffice" \
    -env:UserInstallation="file://$work/profile-$locale" --headless --norestore \
    --infilter="${!import}" --convert-to "csv:Text - txt - csv (StarCalc):${!export}" \
    --outdir "$out" quarter.csv millennium.csv > "$out.log" 2>&1 ||
    { cat "$out.log" >&2; exit 1; }
done

fail=0
failed() { echo "FAIL: $*"; fail=1; }
for save in "${saves[@]}"; do
  read -r locale import export years <<< "$save"
  out="saved-$locale-$import-$export"
  for name in "${tables[@]}"; do
    saved="$out/$name.csv"
    echo "-- $saved ($years-digit years): $(sed -n 2p "$saved")"
    if [ "$years" = two ]; then
      grep -q '^"*[0-9][0-9][./][0-9][0-9][./][0-9][0-9]"*;' "$saved" ||
        failed "$saved: Calc did not cut the years to two digits"
      if "$report" "$saved" -o "$out/$name.html" 2> "$out/$name-refused.txt"; then
        failed "$saved: read without --config"
      elif ! grep -q "^vantelorix-report: $saved:2: .*save the dates with four-digit years$" \
          "$out/$name-refused.txt" ||
          grep -q 'not a table written by vantelorix' "$out/$name-refused.txt"; then
        failed "$saved: refused with the wrong message: $(cat "$out/$name-refused.txt")"
      fi
    else
      "$report" "$saved" -o "$out/$name.html" --csv "$out/$name-windows.csv" > /dev/null ||
        failed "$saved: not read without --config"
      cmp -s "$name-windows.csv" "$out/$name-windows.csv" ||
        failed "$saved: the summary differs from the original's"
    fi
    "$report" "$saved" --config "$name.vxc" -o "$out/$name.html" \
      --csv "$out/$name-exact.csv" --events "$out/$name-events.csv" > /dev/null ||
      failed "$saved: not read with --config"
    cmp -s "$name-events.csv" "$out/$name-events.csv" ||
      failed "$saved: the events differ from the original's"
  done
done
[ $fail = 0 ] && echo "calc_table_test: every saved table read as the original"
exit $fail
