#!/usr/bin/env bash
# vantelorix-report --config end to end, on tables that vantelorix makes
# from the demo chart: the events agree with every cell of the table, the
# outputs and the time map hold the exact windows (those between sampled days marked), the
# calendar reads back in python3-icalendar with the same UIDs when made
# again and when the chart's path is written otherwise, and the startup
# settings of an outside program's folder are taken. (A configuration that
# does not fit the table: cases under tests/cases/.)
#   events_e2e_test.sh VANTELORIX TRANSIT_ENGINE VANTELORIX_REPORT SOURCE_DIR WORK_DIR
set -euo pipefail
vantelorix=$1
engine=$2
report=$3
source_dir=$4
work=$5
rm -rf "$work"
mkdir -p "$work"
cd "$work"
cp "$source_dir/examples/demo-chart.dat" chart.dat
cp "$source_dir/examples/demo-settings.dat" settings.dat
# The demo's configuration with the files here; $1 the interval, $2 smart mode.
make_config() {
  sed -e 's#^input_data= .*#input_data= chart.dat#' \
      -e 's#^astrolog_datfile= .*#astrolog_datfile= settings.dat#' \
      -e 's#^astrolog_output= .*#astrolog_output= listing.txt#' \
      -e 's#^vantelorix_output= .*#vantelorix_output= table.csv#' \
      -e "s#^time_interval= .*#time_interval= $1#" \
      -e "s#^smart_mode= .*#smart_mode= $2#" "$source_dir/examples/demo.vxc"
}
check() { echo "-- $*"; }

check "daily, smart mode: the events agree with every cell"
make_config 1 1 > run.vxc
"$vantelorix" run.vxc < /dev/null > /dev/null
"$report" table.csv --config run.vxc -o r.html --csv s.csv --xlsx b.xlsx \
  --events e.csv --ics e.ics
/usr/bin/python3 "$source_dir/report/check_events.py" table.csv e.csv 1
echo exact station | /usr/bin/python3 "$source_dir/report/check_ics.py" e.ics
head -n 1 s.csv | grep -qx 'Transit;Enters;Exact;Stations;Leaves;Peak day;Peak power;Sampled days;Cut off;Note;'
/usr/bin/python3 "$source_dir/report/check_map_data.py" r.html > map.txt
grep -q '^exact [1-9]' map.txt
grep -q '^stations [1-9]' map.txt
unzip -p b.xlsx xl/workbook.xml | grep -q '<sheet name="Events"'

check "made again: the same events and the same UIDs"
"$report" table.csv --config run.vxc -o r2.html --events e2.csv --ics e2.ics > /dev/null
cmp e.csv e2.csv
diff <(grep '^UID:' e.ics) <(grep '^UID:' e2.ics)

check "the same chart by three other spellings of its path: the same UIDs"
mkdir -p sub
for spelling in ./chart.dat "$work/chart.dat" sub/../chart.dat; do
  sed "s#^input_data= .*#input_data= $spelling#" run.vxc > spelled.vxc
  "$report" table.csv --config spelled.vxc -o r3.html --ics e3.ics > /dev/null
  diff <(grep '^UID:' e.ics) <(grep '^UID:' e3.ics)
done

check "every 14 days, every column: windows between sampled days are kept and marked"
make_config 14 0 > run14.vxc
sed -i 's#^vantelorix_output= .*#vantelorix_output= table14.csv#' run14.vxc
"$vantelorix" run14.vxc < /dev/null > /dev/null
"$report" table14.csv --config run14.vxc --csv s14.csv --events e14.csv > /dev/null
/usr/bin/python3 "$source_dir/report/check_events.py" table14.csv e14.csv 1
grep -q ';0;;between sampled days;$' s14.csv

check "the time map is given every window, pass and station"
/usr/bin/python3 "$source_dir/report/check_map_data.py" table14.html > map14.txt
same() {  # WHAT EXPECTED FOUND
  [ "$2" = "$3" ] || { echo "$1: expected $2, found $3"; exit 1; }
  echo "$1: $3"
}
value() { sed -n "s/^$1 //p" map14.txt; }
same "windows" "$(($(wc -l < s14.csv) - 1))" "$(value windows)"
same "windows between sampled days" "$(grep -c 'between sampled days;$' s14.csv)" "$(value between)"
same "exact passes" "$(grep -c '";exact;' e14.csv)" "$(value exact)"
same "stations" "$(grep -c '";station;' e14.csv)" "$(value stations)"

check "an outside program: its folder's astrolog.as is read as it would read it"
mkdir prog
cp "$engine" prog/transit-engine
printf '@0102\n-A 3\n' > prog/astrolog.as
printf '@0102\n-z -1:00\n-z0 0\n' > plain.dat
make_config 1 0 | sed -e 's#^astrolog_commandline= .*#astrolog_commandline= prog/transit-engine#' \
  -e 's#^astrolog_datfile= .*#astrolog_datfile= plain.dat#' \
  -e 's#^vantelorix_output= .*#vantelorix_output= outside.csv#' \
  -e 's#^date_end= .*#date_end= 31 3 2027#' > outside.vxc
"$vantelorix" outside.vxc < /dev/null > /dev/null
"$report" outside.csv --config outside.vxc --events outside-events.csv > /dev/null
/usr/bin/python3 "$source_dir/report/check_events.py" outside.csv outside-events.csv 1
if grep -q ' Tri ' outside-events.csv; then
  echo "a trine, which astrolog.as (-A 3) turns off"
  exit 1
fi

echo "events_e2e_test: passed"
