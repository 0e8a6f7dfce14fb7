#!/usr/bin/env bash
# vantelorix-batch end to end, with the engine built in: each form of chart
# list against vantelorix run on each chart (identical tables), three shards
# against one run, an interrupted batch (Ctrl-C, a termination request,
# SIGKILL) resumed against an uninterrupted one, the long table read back,
# and an event study with controls, in shards and gzip-compressed. (Bad
# lines and identifiers used twice
# are cases under tests/cases/.)
# Usage: batch_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
vantelorix="$build/vantelorix"
batch="$build/vantelorix-batch"
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
echo "work folder: $work"
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A template: everything but the chart. DAYS decides the range.
template() {
  local end=$1
  cat <<VXC
vantelorix_version_number= 0.91
wait_after_errors= 0
wait_after_end= 0
astrolog_commandline= builtin
input_data= not-used.dat
astrolog_datfile= $source_dir/examples/demo-settings.dat
astrolog_output= listing.txt
vantelorix_output= not-used.csv
smart_mode= 1
smart_mode_power_threshold= 20.0
natal_sun= 1
natal_moo= 1
natal_ven= 1
natal_mar= 1
natal_asc= 1
transiting_sun= 1
transiting_mar= 1
transiting_jup= 1
transiting_sat= 1
Conjunction= 1
Opposition= 1
Square= 1
time_interval= 1
date_start= 1 1 2027
date_end= $end
VXC
}
template "1 3 2027" > short.vxc
template "1 1 2028" > long.vxc

cat > list.csv <<'CSV'
id;name;date;time;zone;dst;longitude;latitude
mira;"Mira Example";1988-03-14;07:45;+01:00;0;16E22;48N12
joerg;"Jörg Müller; Sohn";14.3.1970;23:05:30;+01:00;1;8.6821;50.1109
ny_1;New York;2001-09-30;12:00;-05:00;0;-74.006;40.7128
delhi;"दिल्ली";1990-06-01;05:30;+05:30;0;77E13;28N37
CSV
cat > list.aaf <<'AAF'
#: three records
#A93:Ferber,Tobias,m,27.9.1970,11:04,Kandel/Pfalz,D
#B93:*,49n05,8e11,1he,0
#A93:Muster,Erika,f,1.8.1982,14:30,München,D
#B93:2445183.020833,48n08,11e35,1he00,1
#A93:Ort,*,e,17.5.1850,12:00,Marseille,F
#B93:*,43n31,5e27,0e21:48,m
AAF
mkdir folder
cp "$source_dir/examples/demo-chart.dat" folder/demo.dat
printf '@0102\n/qb Jul 4 1976 10:00 DT 5:00 74W00 40N43\n/zi "Sam" "New York"\n' > folder/sam.as

# The table vantelorix writes for the chart file, with the same template.
single_table() {
  local template=$1 chart=$2 out=$3
  sed -e "s#^input_data=.*#input_data= \"$chart\"#" \
    -e "s#^vantelorix_output=.*#vantelorix_output= \"$out\"#" "$template" > single.vxc
  "$vantelorix" single.vxc > /dev/null || fail "vantelorix on $chart"
}

# Every chart done in the manifest has vantelorix's table.
check_against_single_runs() {
  local what=$1 template=$2 outdir=$3 chart_dir=$4
  local count=0
  while IFS=';' read -r id _ status _; do
    [ "$status" = done ] || continue
    single_table "$template" "$chart_dir/$id".* single.csv
    cmp -s single.csv "$outdir/$id.csv" || fail "$what: $id differs from vantelorix's table"
    count=$((count + 1))
  done < <(tail -n +2 "$outdir/manifest.csv")
  [ "$count" -ge 2 ] || fail "$what: only $count charts done"
}

# The manifest without the seconds, which differ from run to run.
stable_manifest() { sed -E 's/;[0-9]+\.[0-9]{3};"/;"/' "$1/manifest.csv"; }

# 1. Each form of chart list.
"$batch" list.csv short.vxc "out csv" --jobs 2 > csv.out 2> csv.err || fail "csv: exit code $?"
check_against_single_runs csv short.vxc "out csv" "out csv/charts"
[ "$(grep -c ';done;' "out csv/manifest.csv")" = 4 ] || fail "csv: not four charts done"
grep -q '^Succeeded: 4, skipped: 0, failed: 0$' csv.out || fail "csv: summary"
"$batch" list.aaf short.vxc out-aaf > aaf.out 2>&1 || fail "aaf: exit code $?"
check_against_single_runs aaf short.vxc out-aaf out-aaf/charts
grep -q '^aaf-00002;"Erika Muster";done;' out-aaf/manifest.csv || fail "aaf: second record"
"$batch" folder short.vxc out-folder --jobs 2 > folder.out 2>&1 || fail "folder: exit code $?"
check_against_single_runs folder short.vxc out-folder folder
[ ! -e out-folder/charts ] || fail "folder: chart files written though the folder has them"

# AAF as Astrolog 7.80 writes it (-oa), zones with minutes, both signs,
# zone 0, daylight saving on and off: one list of them all, each table that
# of vantelorix run on the chart file Astrolog was given.
aaf_charts="vienna newyork london londonsummer delhi caracas stjohns kathmandu adelaide darwin chatham chathamwinter"
for chart in $aaf_charts; do cat "$source_dir/tests/batch/astrolog-aaf/$chart.aaf"; done > astrolog.aaf
"$batch" astrolog.aaf short.vxc out-astrolog-aaf --jobs 2 > astrolog-aaf.out 2>&1 ||
  fail "astrolog aaf: exit code $?"
grep -q '^Succeeded: 12, skipped: 0, failed: 0$' astrolog-aaf.out || fail "astrolog aaf: summary"
record=0
for chart in $aaf_charts; do
  record=$((record + 1))
  id=$(printf 'aaf-%05d' "$record")
  single_table short.vxc "$source_dir/tests/batch/astrolog-aaf/$chart.as" single.csv
  cmp -s single.csv "out-astrolog-aaf/$id.csv" || fail "astrolog aaf: $id ($chart) differs from vantelorix's table"
done

# An outside engine (transit-engine as a program), two processes at once:
# the same tables as the engine inside.
sed -e "s#^astrolog_commandline=.*#astrolog_commandline= $build/transit-engine#" short.vxc > outside.vxc
"$batch" list.csv outside.vxc out-outside --jobs 2 > outside.out 2>&1 || fail "outside: exit code $?"
for id in mira joerg ny_1 delhi; do
  cmp -s "out csv/$id.csv" "out-outside/$id.csv" || fail "outside: table $id differs from builtin's"
done

# 2. Run again: every chart skipped, nothing written.
before=$(stat -c %Y "out csv/mira.csv")
"$batch" list.csv short.vxc "out csv" > again.out 2>&1 || fail "again: exit code $?"
grep -q '^Succeeded: 0, skipped: 4, failed: 0$' again.out || fail "again: not all skipped"
[ "$(stat -c %Y "out csv/mira.csv")" = "$before" ] || fail "again: a done table was written again"
# A table changed since is computed again.
echo "changed" >> "out csv/ny_1.csv"
"$batch" list.csv short.vxc "out csv" > changed.out 2>&1 || fail "changed: exit code $?"
grep -q '^Succeeded: 1, skipped: 3, failed: 0$' changed.out || fail "changed: not recomputed"

# The list renamed, sorted and extended: only the new chart is computed.
{ head -1 list.csv; echo "new_1;New;1999-12-31;23:59;+01:00;0;10;50"; tail -n +2 list.csv | sort -r; } > renamed.csv
cp -r "out csv" out-renamed
"$batch" renamed.csv short.vxc out-renamed > renamed.out 2>&1 || fail "renamed: exit code $?"
grep -q '^Succeeded: 1, skipped: 4, failed: 0$' renamed.out || fail "renamed: not only the new chart computed"
grep -q '^@0102  ; chart mira of renamed.csv, line 4$' "out-renamed/charts/mira.dat" ||
  fail "renamed: chart file not brought up to date"
single_table short.vxc out-renamed/charts/new_1.dat single.csv
cmp -s single.csv out-renamed/new_1.csv || fail "renamed: new_1 differs from vantelorix's table"

# 3. Three shards, run at once on one OUTDIR, equal one run.
for k in 3 1 2; do "$batch" list.csv short.vxc out-shards --shard "$k/3" > "shard$k.out" 2>&1 & done
wait || true
for id in mira joerg ny_1 delhi; do
  cmp -s "out csv/$id.csv" "out-shards/$id.csv" || fail "shards: table $id"
  cmp -s "out csv/charts/$id.dat" "out-shards/charts/$id.dat" || fail "shards: chart file $id"
done
diff <(stable_manifest "out csv") <(stable_manifest out-shards) > /dev/null || fail "shards: manifest"

# 4. Interrupted, then resumed, equals uninterrupted.
for i in 1 2 3; do sed -n 2,5p list.csv | sed "s/^\([a-z_0-9]*\);/\1$i;/"; done > more.body
{ head -1 list.csv; cat more.body; } > more.csv
"$batch" more.csv long.vxc out-whole --jobs 2 > /dev/null 2>&1 || fail "whole: exit code $?"
for signal in INT TERM; do
  rm -rf out-cut
  "$batch" more.csv long.vxc out-cut --jobs 2 > cut.out 2>&1 &
  pid=$!
  # Stopped while charts are being computed: after the first chart is finished.
  for _ in $(seq 1 200); do
    compgen -G "out-cut/charts/*.dat" > /dev/null && break
    sleep 0.05
  done
  kill -"$signal" "$pid"
  code=0
  wait "$pid" || code=$?
  case "$signal:$code" in
    INT:130 | TERM:143)
      grep -q "^vantelorix-batch: interrupted: the tables finished so far are kept; the same command resumes the batch$" cut.out ||
        fail "$signal: no word on what was kept"
      ;;
    *) echo "note: $signal gave exit code $code (the batch may have ended first)" ;;
  esac
  leftovers=$(find out-cut -name '*.tmp-*' | wc -l)
  [ "$leftovers" = 0 ] || fail "$signal: $leftovers temporary files left"
  for table in out-cut/*.csv; do
    name=$(basename "$table")
    [ "$name" = manifest.csv ] && continue
    cmp -s "$table" "out-whole/$name" || fail "$signal: partial table $name"
  done
  # A table is finished once its chart file is written after it.
  finished=0
  for table in out-cut/*.csv; do
    name=$(basename "$table" .csv)
    [ "$name" != manifest ] && [ -f "out-cut/charts/$name.dat" ] && finished=$((finished + 1))
  done
  "$batch" more.csv long.vxc out-cut --jobs 2 > resumed.out 2>&1 || fail "$signal: resumed exit code"
  # No table finished before the interrupt is computed again.
  grep -q "^Succeeded: $((12 - finished)), skipped: $finished, failed: 0$" resumed.out ||
    fail "$signal: finished tables computed again ($finished there): $(tail -1 resumed.out)"
  diff -r -x manifest.csv out-whole out-cut > /dev/null || fail "$signal: resumed OUTDIR differs"
  diff <(stable_manifest out-whole) <(stable_manifest out-cut) > /dev/null ||
    fail "$signal: resumed manifest differs"
done

# 5. Killed outright (SIGKILL: no handler runs, as when the machine goes
# off), then resumed: the temporary files the killed batch left are
# removed, and the folder is that of an uninterrupted run. A temporary file
# that a live writer holds (another shard's) stays, as does a file of a
# name the batch never makes.
rm -rf out-killed
"$batch" more.csv long.vxc out-killed --jobs 2 > killed.out 2>&1 &
pid=$!
# Killed while tables are being written: once a temporary file is there.
for _ in $(seq 1 400); do
  [ -n "$(find out-killed -name '.*.tmp-*' 2> /dev/null)" ] && break
  sleep 0.02
done
kill -KILL "$pid"
wait "$pid" || true
echo "killed: $(find out-killed -name '.*.tmp-*' | wc -l) temporary files left by the killed batch"
echo "the user's" > "out-killed/.notes.txt.tmp-abcdef"
held="out-killed/.other.csv.tmp-Held01"
python3 -c '
import fcntl, sys, time
f = open(sys.argv[1], "w")
fcntl.lockf(f, fcntl.LOCK_EX)
open(sys.argv[1] + ".locked", "w").close()
time.sleep(120)' "$held" &
holder=$!
for _ in $(seq 1 200); do [ -e "$held.locked" ] && break; sleep 0.05; done
rm -f "$held.locked"
touch -d '1 minute ago' "$held"
# A temporary file younger than two seconds may be one a writer has just
# made or is about to rename: it is left to a later run.
sleep 2
"$batch" more.csv long.vxc out-killed --jobs 2 > killed-resumed.out 2>&1 || fail "killed: resumed exit code"
[ -e "$held" ] || fail "killed: a temporary file held by a live writer was removed"
[ -e "out-killed/.notes.txt.tmp-abcdef" ] || fail "killed: a file the batch does not make was removed"
kill "$holder" 2> /dev/null || true
wait "$holder" 2> /dev/null || true
rm -f "$held" "out-killed/.notes.txt.tmp-abcdef"
leftovers=$(find out-killed -name '*.tmp-*')
[ -z "$leftovers" ] || fail "killed: temporary files left after the resume: $leftovers"
diff -r -x manifest.csv out-whole out-killed > /dev/null || fail "killed: resumed OUTDIR differs"
diff <(stable_manifest out-whole) <(stable_manifest out-killed) > /dev/null ||
  fail "killed: resumed manifest differs"

# 7. The long table read back: every power above zero of every table, once.
"$batch" list.csv short.vxc "out csv" --merge long.csv > merge.out 2>&1 || fail "merge: exit code"
python3 - "out csv" long.csv <<'PY' || fail "merge: read back"
import csv, sys
outdir, long_path = sys.argv[1], sys.argv[2]
with open(long_path, newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, delimiter=";"))
assert rows[0] == ["chart", "date", "transit", "power"], rows[0]
got = {(r[0], r[1], r[2]): r[3] for r in rows[1:]}
assert len(got) == len(rows) - 1, "a line twice"
expected = {}
for chart in ["mira", "joerg", "ny_1", "delhi"]:
    with open(f"{outdir}/{chart}.csv", encoding="utf-8") as f:
        lines = [l.rstrip("\n").split(";")[:-1] for l in f]
    titles = [t.strip('"') for t in lines[0][1:]]
    for row in lines[1:]:
        d, m, y = row[0].split(".")
        for title, cell in zip(titles, row[1:]):
            if float(cell.replace(",", ".")) > 0:
                expected[(chart, f"{int(y):04d}-{int(m):02d}-{int(d):02d}", title)] = cell.replace(",", ".")
assert got == expected, (len(got), len(expected))
assert len(got) > 10
PY

# 8. Interrupted while writing the long table, plain or gzip: the earlier
# long table (or none) stays, and no temporary file. The last chart's table is a FIFO that
# no one writes, so the merge waits there with its temporary file open; the
# shard run computes nothing and so never opens it before the merge.
rm -rf out-merge && mkdir out-merge
cp "out csv"/*.csv out-merge/ && cp -r "out csv/charts" out-merge/
{ cat list.csv; echo "waits;Waits;2000-01-01;12:00;+01:00;0;10;50"; } > waits.csv
mkfifo out-merge/waits.csv
echo "waits;\"Waits\";done;1;1;0000;0.000;\"\"" >> out-merge/manifest.csv
for long in long.csv long.csv.gz; do
for signal in INT TERM; do
  if [ "$signal" = TERM ]; then echo "earlier long table" > out-merge/$long; fi
  before=$(cat out-merge/$long 2> /dev/null || echo none)
  "$batch" waits.csv short.vxc out-merge --shard 2/2 --merge out-merge/$long > merge-cut.out 2>&1 &
  pid=$!
  for _ in $(seq 1 400); do
    compgen -G "out-merge/.$long.tmp-*" > /dev/null && break
    sleep 0.05
  done
  compgen -G "out-merge/.$long.tmp-*" > /dev/null || fail "merge $long $signal: no temporary long table"
  kill -"$signal" "$pid"
  code=0
  wait "$pid" || code=$?
  case "$signal:$code" in
    INT:130 | TERM:143) ;;
    *) fail "merge $long $signal: exit code $code" ;;
  esac
  [ "$(find out-merge -name '*.tmp-*' | wc -l)" = 0 ] || fail "merge $long $signal: temporary file left"
  after=$(cat out-merge/$long 2> /dev/null || echo none)
  [ "$after" = "$before" ] || fail "merge $long $signal: the earlier long table was not kept"
  if [ "$before" = none ]; then kept="no long table was written"; else
    kept="the earlier long table out-merge/$long is kept as it was"; fi
  grep -q "^vantelorix-batch: interrupted: $kept$" merge-cut.out || fail "merge $long $signal: no word on what was kept"
done
done

# 9. Outputs the user protected (read-only, another user's) are not
# replaced: the run stops before any engine run with exit code 1. Run as an
# ordinary user: under setpriv when this test runs as root.
as_user() { "$@"; }
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv > /dev/null; then
    as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  else
    as_user() { return 77; }
  fi
fi
chmod 711 "$work"
mkdir protected && chmod 777 protected
# The programs and the settings file where that user reaches them: the
# build and the sources may lie in a folder only their owner can enter.
mkdir user-bin
cp "$batch" "$vantelorix" "$build/vantelorix-report" user-bin/
chmod 755 user-bin user-bin/*
user_batch="$work/user-bin/vantelorix-batch"
user_vantelorix="$work/user-bin/vantelorix"
user_report="$work/user-bin/vantelorix-report"
cp list.csv protected/
cp "$source_dir/examples/demo-settings.dat" protected/ && chmod 644 protected/demo-settings.dat
sed "s#^astrolog_datfile=.*#astrolog_datfile= $work/protected/demo-settings.dat#" short.vxc \
  > protected/short.vxc
code=0
(cd protected && as_user "$user_batch" list.csv short.vxc out > first.out 2>&1) || code=$?
if [ "$code" = 77 ]; then
  echo "note: no setpriv, protected outputs not tested"
else
  [ "$code" = 0 ] || fail "protected: first run exit code $code"
  check_protected() {
    local what=$1 path=$2 expected_code=${3:-1}
    rm -f protected/out/ny_1.csv
    cp "$path" protected.before
    code=0
    (cd protected && as_user "$user_batch" list.csv short.vxc out --merge long.csv > run.out 2> run.err) || code=$?
    [ "$code" = "$expected_code" ] || fail "protected $what: exit code $code"
    cmp -s "$path" protected.before || fail "protected $what: replaced"
    [ ! -e protected/out/ny_1.csv ] || fail "protected $what: a chart was computed"
    grep -q "^An error occured when I tried to open the Vantelorix output file.$" protected/run.err ||
      fail "protected $what: message"
  }
  # A table to compute again, made read-only.
  echo "changed" >> protected/out/mira.csv && chmod 444 protected/out/mira.csv
  check_protected table protected/out/mira.csv
  chmod 644 protected/out/mira.csv
  chmod 444 protected/out/manifest.csv
  check_protected manifest protected/out/manifest.csv
  chmod 644 protected/out/manifest.csv
  # Another user's long table.
  echo "root's long table" > protected/long.csv && chown 0:0 protected/long.csv
  if [ "$(id -u)" = 0 ]; then check_protected "long table" protected/long.csv; fi
  # vantelorix's own table, read-only.
  cp protected/out/charts/mira.dat protected/mira.dat
  sed -e "s#^input_data=.*#input_data= mira.dat#" -e "s#^vantelorix_output=.*#vantelorix_output= mine.csv#" \
    protected/short.vxc > protected/single.vxc
  echo "mine" > protected/mine.csv && chmod 444 protected/mine.csv
  code=0
  (cd protected && as_user "$user_vantelorix" single.vxc > single.out 2>&1) || code=$?
  [ "$code" = 1 ] || fail "protected vantelorix table: exit code $code"
  [ "$(cat protected/mine.csv)" = mine ] || fail "protected vantelorix table: replaced"
  grep -q "^An error occured when I tried to open the Vantelorix output file.$" protected/single.out ||
    fail "protected vantelorix table: message"
  # The report's outputs, read-only: refused, and left as they were.
  for kind in html csv; do
    # The table it names is no table: the refusal comes before any reading.
    report_args=(out/mira.csv -o mira.html --csv mira-windows.csv)
    echo "earlier $kind" > "protected/earlier.$kind"
    cp "protected/earlier.$kind" "protected/mira$([ "$kind" = csv ] && echo -windows).$kind"
    chmod 444 "protected/mira$([ "$kind" = csv ] && echo -windows).$kind"
    code=0
    (cd protected && as_user "$user_report" "${report_args[@]}" > report.out 2> report.err) ||
      code=$?
    [ "$code" = 1 ] || fail "protected report $kind: exit code $code"
    cmp -s "protected/earlier.$kind" "protected/mira$([ "$kind" = csv ] && echo -windows).$kind" ||
      fail "protected report $kind: replaced"
    grep -q "it exists and you may not write it" protected/report.err ||
      { fail "protected report $kind: message"; cat protected/report.err; }
    rm -f protected/mira.html protected/mira-windows.csv
  done
  [ -z "$(find protected -name '*.tmp-*')" ] || fail "protected: temporary files left"
fi

# 10. An event study with controls: each table is vantelorix's over the
# chart's range (the event day sampled at an interval of 3), three shards
# give the same tables and long table as one run, and the long table
# compressed with gzip reads back as the plain one (Python's gzip, pandas
# where installed).
cat > events.csv <<'CSV'
id;name;date;time;zone;dst;longitude;latitude;event
mira;"Mira Example";1988-03-14;07:45;+01:00;0;16E22;48N12;2027-03-01
mira_2;"Mira Example";1988-03-14;07:45;+01:00;0;16E22;48N12;2030-12-30 23:30
joerg;"Jörg Müller";14.3.1970;23:05:30;+01:00;1;8.6821;50.1109;2027-02-28
ny_1;New York;2001-09-30;12:00;-05:00;0;-74.006;40.7128;2028-02-29
delhi;"दिल्ली";1990-06-01;05:30;+05:30;0;77E13;28N37;2026-01-01 06:00
CSV
sed 's/^time_interval=.*/time_interval= 3/' short.vxc > every3.vxc
study=(events.csv every3.vxc)
"$batch" "${study[@]}" out-study --around 10 --controls 2 --seed 26 --merge study.csv > study.out 2>&1 ||
  fail "study: exit code"
while IFS=';' read -r id _ group status _; do
  [ "$status" = done ] || { fail "study: $id not done"; continue; }
  range=$(sed -n 's/^; dates \(.*\) to \(.*\)$/\1 \2/p' "out-study/charts/$id.dat")
  read -r from to <<< "$range"
  IFS=- read -r y1 m1 d1 <<< "$from"
  IFS=- read -r y2 m2 d2 <<< "$to"
  sed -e "s/^date_start=.*/date_start= $((10#$d1)) $((10#$m1)) $y1/" \
    -e "s/^date_end=.*/date_end= $((10#$d2)) $((10#$m2)) $y2/" every3.vxc > range.vxc
  single_table range.vxc "out-study/charts/$id.dat" single.csv
  cmp -s single.csv "out-study/$id.csv" || fail "study: $id ($group) differs from vantelorix's table"
done < <(tail -n +2 out-study/manifest.csv)
[ "$(grep -c ';control;' out-study/manifest.csv)" = 10 ] || fail "study: not 10 controls"
for k in 2 1 3; do
  "$batch" "${study[@]}" out-study-shards --around 10 --controls 2 --seed 26 --shard "$k/3" > "study-shard$k.out" 2>&1 ||
    fail "study shard $k: exit code"
done
"$batch" "${study[@]}" out-study-shards --around 10 --controls 2 --seed 26 --merge study-shards.csv > study-merge.out 2>&1 ||
  fail "study shards: merge"
grep -q "to compute: 0" study-merge.out || fail "study shards: the merge computed charts"
for table in out-study/*.csv; do
  [ "$table" = out-study/manifest.csv ] && continue
  cmp -s "$table" "out-study-shards/${table#out-study/}" || fail "study shards: $table"
done
diff <(stable_manifest out-study) <(stable_manifest out-study-shards) > /dev/null || fail "study shards: manifest"
cmp -s study.csv study-shards.csv || fail "study shards: long table"
"$batch" "${study[@]}" out-study --around 10 --controls 2 --seed 26 --merge study.csv.gz > study-gz.out 2>&1 ||
  fail "study: gzip merge"
/usr/bin/python3 - study.csv study.csv.gz <<'PY' || fail "study: long table read back"
import gzip, sys
plain = open(sys.argv[1], "rb").read()
packed = gzip.open(sys.argv[2]).read()
assert packed == plain, "the gzip long table differs from the plain one"
lines = plain.decode().splitlines()
assert lines[0] == "chart;group;date;offset;transit;power", lines[0]
offsets = {int(l.split(";")[3]) for l in lines[1:]}
assert 0 in offsets and min(offsets) == -9 and max(offsets) == 9, sorted(offsets)
assert all(o % 3 == 0 for o in offsets), sorted(offsets)
import pandas as pd
long = pd.read_csv(sys.argv[2], sep=";", parse_dates=["date"])
assert len(long) == len(lines) - 1
assert set(long["group"]) == {"subject", "control"}
PY

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all batch checks passed"
