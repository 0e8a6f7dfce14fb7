#!/usr/bin/env bash
# A chart list as a user in Germany saves it from a spreadsheet: LibreOffice
# Calc (the real program, headless, in de_DE) saves a sheet of charts as
# CSV with ';', the numbers with decimal commas as shown, in Windows-1252
# (the "Western Europe (Windows-1252/WinLatin 1)" of the save dialog), the
# sheet's last row empty, once as Calc saves by default and once with every
# text quoted. The batch must run every chart, warn once that the file was
# read as Windows-1252, and give the tables and manifest names of the same
# list written by hand in UTF-8 with decimal points.
#   calc_chart_list_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
batch="$build/vantelorix-batch"
soffice=${SOFFICE:-/usr/bin/soffice}
if [ ! -x "$soffice" ]; then
  echo "FAIL: $soffice is missing; install it with scripts/setup-tests.sh" \
       "(Debian package libreoffice-calc) to run this test" >&2
  exit 1
fi
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
echo "work folder: $work"
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sed -e "s#^astrolog_datfile=.*#astrolog_datfile= $source_dir/examples/demo-settings.dat#" \
    -e 's#^astrolog_commandline=.*#astrolog_commandline= builtin#' \
    -e 's#^date_start=.*#date_start= 1 1 2027#' -e 's#^date_end=.*#date_end= 1 2 2027#' \
    "$source_dir/examples/demo.vxc" > template.vxc

# The same charts: by hand, and as the sheet's cells (text, or numbers
# that Calc shows in the locale's way).
cat > points.csv <<'CSV'
id;name;date;time;zone;dst;longitude;latitude
mira;Mira Example;1988-03-14;07:45;1;0;16.3667;48.2
joerg;"Jörg Müller; Sohn";14.3.1970;23:05:30;1;1;8.6821;50.1109
ny_1;New York;2001-09-30;12:00;-5;0;-74.006;40.7128
mumbai;Mumbai;1990-06-01;05:30;5.5;0;72.8777;19.076
CSV
python3 - points.csv > charts.fods <<'PY'
import csv, sys
from xml.sax.saxutils import escape
with open(sys.argv[1], encoding="utf-8", newline="") as f:
    rows = list(csv.reader(f, delimiter=";"))
def cell(value, number):
    if number:
        return f'<table:table-cell office:value-type="float" office:value="{value}"><text:p>{value}</text:p></table:table-cell>'
    return f'<table:table-cell office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'
numbers = {"zone", "dst", "longitude", "latitude"}
body = ""
for i, row in enumerate(rows):
    body += "<table:table-row>" + "".join(
        cell(v, i > 0 and rows[0][j] in numbers) for j, v in enumerate(row)) + "</table:table-row>\n"
# A row of cells emptied but still part of the sheet's used area.
body += "<table:table-row>" + cell("", False) * len(rows[0]) + "</table:table-row>\n"
print(f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Charts">
{body}</table:table></office:spreadsheet></office:body></office:document>''')
PY

# Calc's CSV filter options: field separator ';' (59), text delimiter '"'
# (34), Windows-1252 (1), from line 1, no column formats, then whether
# every text is quoted, and that cells are saved as shown.
saves=("default 59,34,1,1,,0,false,true,true" "quoted 59,34,1,1,,0,true,true,true")
for save in "${saves[@]}"; do
  read -r name options <<< "$save"
  mkdir -p "$name"
  LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 timeout 300 "$soffice" \
    -env:UserInstallation="file://$work/profile" --headless --norestore \
    --convert-to "csv:Text - txt - csv (StarCalc):$options" --outdir "$name" charts.fods \
    > "$name.log" 2>&1 || { cat "$name.log" >&2; exit 1; }
  grep -q '16,3667' "$name/charts.csv" || fail "$name: Calc wrote no decimal comma: $(head -3 "$name/charts.csv")"
  tail -1 "$name/charts.csv" | grep -qv '[a-z0-9]' || fail "$name: Calc wrote no empty last row"
done

"$batch" points.csv template.vxc out-points > points.out 2>&1 || fail "points: exit code $?"
grep -q '^Succeeded: 4, skipped: 0, failed: 0$' points.out || fail "points: $(tail -1 points.out)"
names() { cut -d';' -f1-3 "$1/manifest.csv"; }
for save in "${saves[@]}"; do
  read -r name _ <<< "$save"
  code=0
  "$batch" "$name/charts.csv" template.vxc "out-$name" > "$name.out" 2> "$name.err" || code=$?
  [ "$code" = 0 ] || fail "$name: exit code $code: $(cat "$name.err")"
  grep -q '^Charts: .*, CSV chart list of 4 charts$' "$name.out" || fail "$name: not four charts"
  grep -q '^Succeeded: 4, skipped: 0, failed: 0$' "$name.out" || fail "$name: $(tail -1 "$name.out")"
  [ "$(cat "$name.err")" = "vantelorix-batch: warning: $name/charts.csv:3: this line is not UTF-8, so the file was read as Windows-1252" ] ||
    fail "$name: standard error: $(cat "$name.err")"
  for id in mira joerg ny_1 mumbai; do
    cmp -s "out-points/$id.csv" "out-$name/$id.csv" || fail "$name: table $id differs"
  done
  diff <(names out-points) <(names "out-$name") > /dev/null || fail "$name: manifest names differ"
  grep -q '^/zi "Jörg Müller; Sohn" ""$' "out-$name/charts/joerg.dat" || fail "$name: chart file name not UTF-8"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all checks of Calc's chart lists passed"
