#!/usr/bin/env bash
# Makes a report's calendar file from a made-up event list and reads it back
# with a real iCalendar parser (Debian's python3-icalendar, installed by
# scripts/setup-tests.sh); making it again must keep every UID.
#   ics_test.sh FAKE_EVENTS_REPORT SOURCE_DIR WORK_DIR
set -euo pipefail
program=$1
source_dir=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
echo chart > chart.dat
echo settings > settings.dat
cat > run.vxc <<'CONFIG'
astrolog_commandline= builtin
input_data= chart.dat
astrolog_datfile= settings.dat
natal_sun= 1
natal_moo= 1
transiting_sun= 1
transiting_mer= 1
transiting_plu= 1
Conjunction= 1
Square= 1
date_start= 1 1 2027
date_end= 31 12 2027
CONFIG
printf 'Date;"tSun Con nMoo";"tMer Squ nSun";"tPlu Con nMoo";\n1.1.2027;1,00;0,00;5,00;\n31.12.2027;0,00;0,00;5,00;\n' > table.csv
# Seconds of 2027-01-01T00:00:00Z, and the windows: the Sun's short one, a
# retrograde Mercury with three exact passes and two stations, a Pluto in orb
# from start to end.
t0=1798761600
cat > events.txt <<EVENTS
2;in orb at start;$((t0 - 3600));3.5;d
0;enters;$((t0 + 100000));8;d
0;exact;$((t0 + 400000));0;d
0;leaves;$((t0 + 700000));8;d
1;enters;$((t0 + 5000000));6;d
1;exact;$((t0 + 5200000));0;d
1;station;$((t0 + 5300000));0.5;r
1;exact;$((t0 + 5400000));0;r
1;station;$((t0 + 5600000));1.2;d
1;exact;$((t0 + 5800000));0;d
1;leaves;$((t0 + 6000000));6;d
2;in orb at end;$((t0 + 31532400));2.25;r
EVENTS
"$program" events.txt 1 table.csv --config run.vxc --ics first.ics --events events.csv
"$program" events.txt 1 table.csv --config run.vxc --ics again.ics
echo exact station | /usr/bin/python3 "$source_dir/check_ics.py" first.ics \
  "tPlu Con nMoo" "tSun Con nMoo" "tMer Squ nSun"
diff <(grep '^UID:' first.ics) <(grep '^UID:' again.ics)
echo "ics_test: UIDs kept when made again"
