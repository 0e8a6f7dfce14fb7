#!/usr/bin/env bash
# "astrolog_commandline= builtin" against the transit-engine program: for each
# case (a range, smart mode, a chart, a settings file, Earth switched on) and
# for one run at a time and four at once, vantelorix runs once with the
# program and once with builtin; the table, standard output (but for the echo
# of the program), standard error and the exit code must be the same to the
# byte. A chart or settings file the engine refuses must end both runs alike.
# Exits 77 (skipped) while vantelorix has not been built.
# Usage: builtin_differential_test.sh PATH/TO/vantelorix PATH/TO/transit-engine
set -u
[ -x "$1" ] || { echo "skipped: $1 not built"; exit 77; }
vantelorix=$(realpath "$1")
engine=$(realpath "$2")
examples=$(realpath "$(dirname "$0")/../../examples")
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples/demo-chart.dat" chart.dat
cp "$examples/demo-settings.dat" settings.dat
printf -- '@0102\n/qb Jul 7 1975 11:20pm DT 5:00 73W59 40N45\n/zi "Second Example" "New York"\n' > chart2.dat
printf -- '@0102\n-z 5:00\n-A 5\n-Ao 1 9\n-Ao 4 8\n-Yn\n-YC\n:gs 1\n' > settings2.dat
# Earth switched on both sides, as some users toggle every object.
{ cat settings.dat; printf -- '-R 0\n-RT 0\n'; } > earth-settings.dat
printf -- '@0102\n-qa 13 1 2000 0:00 0 0 0\n' > refused-chart.dat
printf -- '@0102\n-A 5\n-O 1\n' > refused-settings.dat

# The configuration of one run: program, chart, settings, smart mode, first
# and end day, runs at once, and optionally more lines (such as clocks).
write_config() {
  cat <<VXC
vantelorix_version_number= 0.91
wait_after_errors= 0
wait_after_end= 0
astrolog_commandline= $1
input_data= ../$2
astrolog_datfile= ../$3
astrolog_output= listing.txt
vantelorix_output= table.csv
smart_mode= $4
smart_mode_power_threshold= 30.0
natal_sun= 1
natal_moo= 1
natal_ven= 1
natal_mar= 1
natal_sat= 1
natal_asc= 1
natal_mid= 1
transiting_sun= 1
transiting_mer= 1
transiting_mar= 1
transiting_jup= 1
transiting_sat= 1
transiting_plu= 1
Conjunction= 1
Opposition= 1
Square= 1
Sextile= 1
Trigon= 1
time_interval= 1
date_start= $5
date_end= $6
parallel_runs= $7
VXC
  # Words such as progressed_moo=_1, a line each.
  [ -z "${8:-}" ] || printf '%s\n' $8 | sed 's/=_/= /'
}

# Runs vantelorix in folder $1 with the rest as write_config's arguments.
run_in() {
  local folder=$1
  shift
  mkdir -p "$folder"
  write_config "$@" > "$folder/run.vxc"
  (cd "$folder" && "$vantelorix" run.vxc < /dev/null > out.txt 2> err.txt; echo $? > rc.txt)
  # The echo of the program is the one line that differs by design.
  sed -i '/^Commandline: /d' "$folder/out.txt"
}

passed=0
failed=0
fail_case() {
  failed=$((failed + 1))
  echo "FAIL $1"
}
same() {  # case name, folder A, folder B, compare tables (1/0)
  local problem="" file
  for file in out.txt err.txt rc.txt; do
    cmp -s "$2/$file" "$3/$file" || problem="$problem $file differs;"
  done
  # The listings left where the runs wrote them, one per run slot.
  if [ "$(cd "$2" && ls listing*.txt 2>/dev/null)" != "$(cd "$3" && ls listing*.txt 2>/dev/null)" ]; then
    problem="$problem other listing files;"
  else
    for file in $(cd "$2" && ls listing*.txt 2>/dev/null); do
      cmp -s "$2/$file" "$3/$file" || problem="$problem $file differs;"
    done
  fi
  if [ "$4" = 1 ]; then
    [ -s "$2/table.csv" ] || problem="$problem no table;"
    cmp -s "$2/table.csv" "$3/table.csv" || problem="$problem table.csv differs;"
  fi
  if [ -z "$problem" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $1 ($3):$problem"
    diff "$2/out.txt" "$3/out.txt" | head -n 5
    diff "$2/err.txt" "$3/err.txt" | head -n 5
  fi
}

# Progressed and directed points beside the transits: three runs a day.
clocks="progressed_moo=_1 progressed_sun=_1 progressed_asc=_1 directed_sun=_1 directed_mid=_1"

# name, chart, settings, smart mode, first day, end day, more lines
cases=(
  "leap-day chart.dat settings.dat 1 26_2_2028 3_3_2028"
  "year-end chart.dat settings.dat 0 28_12_2027 4_1_2028"
  "across-2100 chart.dat settings.dat 0 27_2_2100 3_3_2100"
  "across-1900 chart.dat settings.dat 1 26_2_1900 3_3_1900"
  "second-chart chart2.dat settings.dat 1 1_1_2030 1_3_2030"
  "second-settings chart2.dat settings2.dat 0 25_12_2031 8_1_2032"
  "earth chart.dat earth-settings.dat 0 1_3_2027 10_3_2027"
  "clocks chart.dat settings.dat 1 20_12_2027 20_1_2028 $clocks"
  "clocks-second-chart chart2.dat settings2.dat 0 1_1_2030 10_1_2030 $clocks"
)
for entry in "${cases[@]}"; do
  read -r name chart settings smart first end more <<< "$entry"
  first=${first//_/ }
  end=${end//_/ }
  for runs in 1 4; do
    run_in "$name-program-$runs" "$engine" "$chart" "$settings" "$smart" "$first" "$end" "$runs" "$more"
    run_in "$name-builtin-$runs" builtin "$chart" "$settings" "$smart" "$first" "$end" "$runs" "$more"
    grep -q '^0$' "$name-program-$runs/rc.txt" || fail_case "$name: the program path failed"
    same "$name" "$name-program-$runs" "$name-builtin-$runs" 1
    # 1900 and 2100 have no 29 February: the table goes from the 28th to 1 March.
    if [[ $name == across-* ]]; then
      year=${name#across-}
      grep -q "^29\.2\.$year;" "$name-builtin-$runs/table.csv" && fail_case "$name: a row for 29.2.$year"
      grep -A1 "^28\.2\.$year;" "$name-builtin-$runs/table.csv" | grep -q "^1\.3\.$year;" ||
        fail_case "$name: 1.3.$year does not follow 28.2.$year"
    fi
  done
done

refusals=(
  "refused-chart refused-chart.dat settings.dat"
  "refused-settings chart.dat refused-settings.dat"
)
for entry in "${refusals[@]}"; do
  read -r name chart settings <<< "$entry"
  run_in "$name-program" "$engine" "$chart" "$settings" 0 "1 1 2027" "5 1 2027" 1
  run_in "$name-builtin" builtin "$chart" "$settings" 0 "1 1 2027" "5 1 2027" 1
  grep -q '^1$' "$name-program/rc.txt" || fail_case "$name: the program path did not fail"
  grep -q "transit-engine: " "$name-builtin/err.txt" || fail_case "$name: no engine message"
  same "$name" "$name-program" "$name-builtin" 0
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
