#!/usr/bin/env bash
# transit-engine started as Vantelorix starts it, and its failures: each case
# gives the switches, the exit code wanted and a text the output must hold.
# Usage: command_line_test.sh PATH/TO/transit-engine PATH/TO/examples
set -u
engine=$(realpath "$1")
examples=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples/demo-chart.dat" chart.dat
cp "$examples/demo-settings.dat" settings.dat
printf -- '@0102\n-qa 13 1 2000 0:00 0 0 0\n' > bad-month.dat
printf -- '-A 5\n' > no-header.dat
printf -- '@0102\n/qb May 1 1550 12:00pm ST -1:00 13E24 52N31\n' > chart-1550.dat

passed=0
failed=0
check() {  # name, wanted exit code, wanted text (in stdout+stderr), switches...
  local name=$1 want_rc=$2 want_text=$3
  shift 3
  rm -f listing.txt
  "$engine" "$@" > out.txt 2> err.txt
  local rc=$?
  local problem=""
  [ "$rc" -eq "$want_rc" ] || problem="exit code $rc, wanted $want_rc"
  grep -qF -- "$want_text" out.txt err.txt listing.txt 2>/dev/null || problem="$problem; no \"$want_text\""
  if [ "$want_rc" -ne 0 ]; then
    [ ! -e listing.txt ] || problem="$problem; listing written on failure"
    [ -s out.txt ] && problem="$problem; standard output not empty on failure"
  fi
  if [ -z "$problem" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $name: $problem"
    sed 's/^/  stderr: /' err.txt
  fi
}

check "as Vantelorix sends it" 0 "power:" \
  -i chart.dat -i settings.dat -T 1 1 2027 -R -os listing.txt
check "files in the other order" 0 "trans   Pluto (Aqu) Con natal (Aqu) Moon" \
  -i settings.dat -i chart.dat -T 1 1 2027 -R -os listing.txt
check "heading names the chart" 0 "Astrolog 7.80 chart for Mira Example" \
  -i chart.dat -T Jan 1 2027
check "chart on the command line, listing to standard output" 0 "Transits at: Wed Jun  5, 2030 12:00am (ST Zone 8W)" \
  -qa 6 1 1970 12:00 5 74W00 40N43 -T 6 5 2030
check "29 February 2100 never happens" 1 "Value 29 passed to parameter #2 of switch -T out of range." \
  -i chart.dat -i settings.dat -T 2 29 2100 -R -os listing.txt
check "a chart beyond the ephemeris files: Astrolog's warning" 0 "SwissEph file 'seas_12.se1' not found in PATH" \
  -i chart-1550.dat -i settings.dat -T 1 1 2027 -R -os listing.txt
check "a chart beyond the ephemeris files: Chiron at 0 Aries, standing" 0 "natal <Ari> Chiron" \
  -i chart-1550.dat -i settings.dat -T 1 1 2027 -R -os listing.txt
check "unknown switch on the command line" 1 "Unknown switch '-YQQ'" \
  -i chart.dat -T 1 1 2027 -YQQ 0 -os listing.txt
check "missing switch file" 1 "File 'nowhere.dat' not found." \
  -i nowhere.dat -T 1 1 2027 -os listing.txt
check "no chart" 1 "no natal chart" \
  -i settings.dat -T 1 1 2027 -os listing.txt
check "no -T" 1 "no transit listing asked for" \
  -i chart.dat -os listing.txt
check "bad number in -T" 1 "Bad value passed to parameter #2 of switch -T" \
  -i chart.dat -T 1 x 2027 -os listing.txt
check "bad value in a chart file names the file" 1 "bad-month.dat: Bad value passed to parameter #1 of switch -qa" \
  -i bad-month.dat -T 1 1 2027 -os listing.txt
check "a file without @ is refused with exit code 1" 1 "no-header.dat: The chart info file is not in any valid format." \
  -i no-header.dat -i chart.dat -T 1 1 2027 -os listing.txt
check "unwritable listing" 1 "-os: cannot write file no/such/folder/listing.txt" \
  -i chart.dat -T 1 1 2027 -os no/such/folder/listing.txt
check "version names the Swiss Ephemeris and its licence" 0 "Swiss Ephemeris 2." --version
check "licence in the version" 0 "(AGPL-3.0)" --version
check "--help" 0 "Usage: transit-engine" --help
check "-h, as Astrolog takes it" 0 "Usage: transit-engine" -h
check "/?" 0 "Usage: transit-engine" "/?"
check "solar arc directions to the listing file" 0 "progr   Pluto [Sag] Squ natal (Pis) Sun        - pos 2:34' - power: 203.23" \
  -i chart.dat -i settings.dat _p0 -Tp 3 7 2027 -os listing.txt
check "Nod names the North Node" 0 "Empty transit list." \
  -i chart.dat -i settings.dat -T 3 7 2027 -R0 Nod -RT0 Nod

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
