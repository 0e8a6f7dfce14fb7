#!/usr/bin/env bash
# The Windows programs as a Windows user meets them, run under wine:
#   tests/windows/wine_test.sh ZIP LINUX_BUILD WINE_RUN WORK
# ZIP is the package of scripts/package-windows.sh, LINUX_BUILD the Linux
# build folder (for the demo's table to compare with), WINE_RUN the wine
# wrapper of the Windows build folder, WORK an empty folder to work in.
set -euo pipefail
zip=$(realpath "$1")
linux_build=$(realpath "$2")
wine_run=$(realpath "$3")
work=$4
repo=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The demo, unpacked into a folder whose name has a blank and a non-ASCII
# letter: exit code 0, the table of the Linux demo but for CR LF, the report.
demo_dir="$work/Demo Ordner März"
mkdir -p "$demo_dir"
(cd "$demo_dir" && unzip -q "$zip")
package=("$demo_dir"/vantelorix-*-windows-x64)
package=${package[0]}
status=0
(cd "$package" && "$wine_run" cmd /c demo.bat >"$work/demo.out" 2>&1 </dev/null) || status=$?
[ "$status" -eq 0 ] || { fail "demo.bat ended with $status"; cat "$work/demo.out" >&2; }
sed -e "s|build/transit-engine|$linux_build/transit-engine|" \
    -e "s|examples/|$repo/examples/|" \
    -e "s|build/demo-listing.txt|$work/linux-listing.txt|" \
    -e "s|build/demo-table.csv|$work/linux-table.csv|" \
    "$repo/examples/demo.vxc" >"$work/linux-demo.vxc"
"$linux_build/vantelorix" "$work/linux-demo.vxc" </dev/null >/dev/null
sed 's/$/\r/' "$work/linux-table.csv" >"$work/linux-table-crlf.csv"
cmp -s "$package/demo-table.csv" "$work/linux-table-crlf.csv" ||
  fail "the demo's table differs from the Linux demo's with CR LF"
# The calendar's UIDs are the chart's, not its path's: the Linux report of
# the Linux demo, whose chart is named by an absolute path with "/" and has
# LF line ends, gives the UIDs of the Windows demo's (demo\demo-chart.dat).
"$linux_build/vantelorix-report" "$work/linux-table.csv" --config "$work/linux-demo.vxc" \
  -o "$work/linux-report.html" --ics "$work/linux-events.ics" >/dev/null
cmp -s <(grep '^UID:' "$package/demo-events.ics" 2>/dev/null | tr -d '\r') \
  <(grep '^UID:' "$work/linux-events.ics" | tr -d '\r') ||
  fail "the demo's calendar UIDs differ from the Linux demo's"
grep -q '<div id="vx-map">' "$package/demo-report.html" 2>/dev/null || fail "no report from the demo"
[ -s "$package/demo-windows.csv" ] || fail "no windows summary from the demo"
[ -s "$package/demo-table.xlsx" ] || fail "no workbook from the demo"
grep -q '";exact;' "$package/demo-events.csv" 2>/dev/null || fail "no events from the demo"
grep -q '^BEGIN:VEVENT' "$package/demo-events.ics" 2>/dev/null || fail "no calendar from the demo"
grep -q 'demo-table.csv' "$work/demo.out" || fail "demo.bat does not name the table"

# A folder for a small run: the engine of the package at a path with blanks,
# a chart and settings from the demo, and a configuration with Windows line
# ends. config NAME LINES... writes NAME.vxc.
run_dir="$work/Meine Läufe"
mkdir -p "$run_dir/Program Files/Astro Log"
cp "$package"/transit-engine.exe "$package"/*.se1 "$package"/se*.txt "$run_dir/Program Files/Astro Log/"
cp "$package/demo/demo-chart.dat" "$run_dir/Mira Example.dat"
cp "$package/demo/demo-settings.dat" "$run_dir/settings.dat"
config() {
  local name=$1
  shift
  {
    printf '%s\r\n' "$@"
    printf '%s\r\n' 'input_data= "Mira Example.dat"' 'astrolog_datfile= settings.dat' \
      'astrolog_output= "Liste März.txt"' 'smart_mode= 0' 'natal_sun= 1' 'natal_moo= 1' \
      'transiting_sun= 1' 'transiting_mar= 1' 'Conjunction= 1' 'Square= 1' 'time_interval= 1' \
      'date_start= 30 1 2027' 'date_end= 3 2 2027'
  } >"$run_dir/$name.vxc"
}
run() {
  (cd "$run_dir" && "$wine_run" "$package/vantelorix.exe" "$1.vxc" >"$work/$1.out" 2>&1 </dev/null)
}

# The program at a quoted path with blanks is started, and writes the table
# to a quoted name with a non-ASCII letter.
config quoted 'astrolog_commandline= "Program Files\Astro Log\transit-engine.exe"' \
  'vantelorix_output= "Transite März.csv"'
status=0
run quoted || status=$?
[ "$status" -eq 0 ] || { fail "the quoted engine path: exit code $status"; cat "$work/quoted.out" >&2; }
[ "$(wc -l <"$run_dir/Transite März.csv" 2>/dev/null)" = 5 ] ||
  fail "the quoted engine path: no table of a header and four days"
grep -q $'\r$' "$run_dir/Transite März.csv" 2>/dev/null || fail "the table has no CR LF"
# The report of a table whose name has a blank and a non-ASCII letter.
status=0
(cd "$run_dir" && "$wine_run" "$package/vantelorix-report.exe" "Transite März.csv" \
  --xlsx "Transite März.xlsx" >"$work/report.out" 2>&1 </dev/null) || status=$?
[ "$status" -eq 0 ] || { fail "the report: exit code $status"; cat "$work/report.out" >&2; }
grep -q '<div id="vx-map">' "$run_dir/Transite März.html" 2>/dev/null || fail "no report of Transite März.csv"
[ "$(head -c 2 "$run_dir/Transite März.xlsx" 2>/dev/null)" = PK ] || fail "no workbook"

# Umlauts on the console: each program runs in a console of its own (wine
# gives a program started on a terminal a console on it, here the pseudo
# terminal of script(1)) whose code page is not UTF-8; what it prints, read
# back from the terminal, must be "März" and "Jörg Müller", not "MÃ¤rz".
# Output to a pipe or file is bytes either way and would not show the fault.
on_console() {  # OUT COMMAND...: runs COMMAND in run_dir on a terminal
  local out=$1
  shift
  local command
  printf -v command '%q ' "$wine_run" "$@"
  (cd "$run_dir" && script -q -e -c "$command" /dev/null >"$out.raw" 2>&1 </dev/null) || true
  # The terminal's text: wine's console draws a blank as "erase, move right".
  python3 - "$out.raw" >"$out" <<'PY'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-8", "replace")
text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07|\r", "", text)
sys.stdout.write(text)
PY
}
expect_on_console() {  # OUT TEXT PROGRAM
  grep -qF "$2" "$1" || fail "$3 on a console: no \"$2\" in: $(cat "$1")"
}
on_console "$work/console-report.txt" "$package/vantelorix-report.exe" "Transite März.csv" \
  -o "Transite März 2027.html"
expect_on_console "$work/console-report.txt" "Report: Transite März 2027.html" vantelorix-report.exe
on_console "$work/console-engine.txt" "$run_dir/Program Files/Astro Log/transit-engine.exe" \
  -i "Jörg Müller.dat" -T 1 30 2027 -R
expect_on_console "$work/console-engine.txt" "File 'Jörg Müller.dat' not found." transit-engine.exe
printf '%s\r\n' 'vantelorix_output= "Jörg Müller.csv"' >"$run_dir/console.vxc"
on_console "$work/console-vantelorix.txt" "$package/vantelorix.exe" console.vxc
expect_on_console "$work/console-vantelorix.txt" "Vantelorix output: Jörg Müller.csv" vantelorix.exe

# A failing engine run (its chart file is no chart) keeps the earlier table
# and leaves no temporary file.
printf 'earlier table\r\n' >"$run_dir/Transite März.csv"
printf 'not a chart\r\n' >"$run_dir/Mira Example.dat"
config failing 'astrolog_commandline= "Program Files\Astro Log\transit-engine.exe"' \
  'vantelorix_output= "Transite März.csv"'
status=0
run failing || status=$?
[ "$status" -eq 1 ] || fail "the failing engine run: exit code $status, not 1"
grep -q 'An error occured when I tried to open the Astrolog output file' "$work/failing.out" ||
  fail "the failing engine run: no message about the missing listing"
[ "$(cat "$run_dir/Transite März.csv")" = $'earlier table\r' ] || fail "the earlier table is lost"
if ls -A "$run_dir" | grep -q '\.tmp-'; then fail "a temporary table is left behind"; fi

# vantelorix-batch: a chart list with non-ASCII names into an OUTDIR whose
# name has a blank; each table is the Linux batch's but for CR LF.
batch_dir="$work/Studie März"
mkdir -p "$batch_dir"
cp "$package/demo/demo-settings.dat" "$batch_dir/settings.dat"
printf '%s\r\n' 'id;name;date;time;zone;dst;longitude;latitude' \
  'mira;"Mira Müller";1988-03-14;07:45;+01:00;0;16E22;48N12' \
  'delhi;"दिल्ली";1990-06-01;05:30;+05:30;0;77E13;28N37' >"$batch_dir/Karten.csv"
printf '%s\r\n' 'astrolog_commandline= builtin' 'astrolog_datfile= settings.dat' \
  'astrolog_output= listing.txt' 'smart_mode= 0' 'natal_sun= 1' 'natal_moo= 1' \
  'transiting_sun= 1' 'transiting_mar= 1' 'Conjunction= 1' 'Square= 1' 'time_interval= 1' \
  'date_start= 30 1 2027' 'date_end= 3 2 2027' >"$batch_dir/studie.vxc"
status=0
(cd "$batch_dir" && "$wine_run" "$package/vantelorix-batch.exe" Karten.csv studie.vxc \
  "Tabellen März" --jobs 2 >"$work/batch.out" 2>&1 </dev/null) || status=$?
[ "$status" -eq 0 ] || { fail "vantelorix-batch.exe: exit code $status"; cat "$work/batch.out" >&2; }
grep -q '^mira;"Mira Müller";done;' "$batch_dir/Tabellen März/manifest.csv" 2>/dev/null ||
  fail "vantelorix-batch.exe: no manifest line for Mira Müller"
grep -q '^delhi;"दिल्ली";done;' "$batch_dir/Tabellen März/manifest.csv" 2>/dev/null ||
  fail "vantelorix-batch.exe: no manifest line for दिल्ली"
linux_batch="$work/linux-batch"
mkdir -p "$linux_batch"
for file in settings.dat Karten.csv studie.vxc; do
  sed 's/\r$//' "$batch_dir/$file" >"$linux_batch/$file"
done
(cd "$linux_batch" && "$linux_build/vantelorix-batch" Karten.csv studie.vxc out >/dev/null 2>&1 </dev/null) ||
  fail "the Linux batch failed"
for id in mira delhi; do
  sed 's/$/\r/' "$linux_batch/out/$id.csv" >"$work/linux-$id-crlf.csv" 2>/dev/null
  cmp -s "$batch_dir/Tabellen März/$id.csv" "$work/linux-$id-crlf.csv" ||
    fail "vantelorix-batch.exe: the table of $id differs from the Linux batch's with CR LF"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures wine test(s) failed" >&2
  exit 1
fi
echo "wine tests passed"
