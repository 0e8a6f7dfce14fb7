#!/usr/bin/env bash
# vantelorix-batch on a real single-node Slurm and under GNU parallel: the
# shards of a job array, and of parallel, write into one OUTDIR, which must
# equal a single run on this machine byte for byte (the manifest but for
# its seconds). Slurm (slurmctld, slurmd, munged) is started here as root,
# without systemd, on a configuration in a temporary folder, and stopped by
# process id at the end, whatever happens. Needs root: skipped (77) without.
# Usage: slurm_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
batch="$build/vantelorix-batch"
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: starting Slurm needs root"
  exit 77
fi
for program in slurmctld slurmd sbatch squeue scontrol sinfo munged parallel; do
  command -v "$program" > /dev/null || { echo "missing $program: bash scripts/setup-tests.sh"; exit 1; }
done
work=$(mktemp -d)
chmod 755 "$work"
pids=()
stop_daemons() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2> /dev/null || true; done
  for _ in $(seq 1 40); do
    local alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2> /dev/null && alive=1; done
    [ "$alive" = 0 ] && break
    sleep 0.5
  done
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2> /dev/null || true; done
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap stop_daemons EXIT
cd "$work"

# --- the chart list, the template, and the single run to compare with -----
cat > list.csv <<'CSV'
id;name;date;time;zone;dst;longitude;latitude
mira;"Mira Example";1988-03-14;07:45;+01:00;0;16E22;48N12
joerg;"Jörg Müller";14.3.1970;23:05:30;+01:00;1;8.6821;50.1109
ny_1;New York;2001-09-30;12:00;-05:00;0;-74.006;40.7128
delhi;"दिल्ली";1990-06-01;05:30;+05:30;0;77E13;28N37
lima;Lima;1975-02-11;18:20;-05:00;0;-77.0428;-12.0464
oslo;Oslo;1999-12-31;23:59;+01:00;0;10E45;59N55
bad;Bad Line;2001-02-30;12:00;+01:00;0;10;50
CSV
sed -e "s#^astrolog_datfile=.*#astrolog_datfile= $source_dir/examples/demo-settings.dat#" \
  -e "s#^date_end=.*#date_end= 1 4 2027#" "$source_dir/examples/demo.vxc" > study.vxc
code=0
"$batch" list.csv study.vxc single --jobs 2 > single.out 2>&1 || code=$?
[ "$code" = 1 ] || { echo "FAIL: the single run's exit code is $code, not 1 (one bad line)"; exit 1; }
# An event study with controls, run once here to compare with the array.
sed 's/;latitude$/;latitude;event/; /^bad;/d; 2,$s/$/;2027-02-14/' list.csv > events.csv
sed -i 's/^\(joerg;.*\);2027-02-14$/\1;2027-03-01 18:00/' events.csv
events=(--around 7 --controls 2 --seed 26)
"$batch" events.csv study.vxc events-single --jobs 2 "${events[@]}" > events-single.out 2>&1 ||
  { echo "FAIL: the single event study failed"; cat events-single.out; exit 1; }
stable_manifest() { sed -E 's/;[0-9]+\.[0-9]{3};"/;"/' "$1/manifest.csv"; }
failures=0
same_as_single() {
  local what=$1 outdir=$2
  diff -r -x manifest.csv "single" "$outdir" > "$what.diff" || { echo "FAIL: $what: tables differ"; cat "$what.diff"; failures=$((failures + 1)); }
  diff <(stable_manifest single) <(stable_manifest "$outdir") > "$what-manifest.diff" ||
    { echo "FAIL: $what: manifest differs"; cat "$what-manifest.diff"; failures=$((failures + 1)); }
}

# --- GNU parallel: three shards at once ----------------------------------
parallel --will-cite -j 3 "$batch" list.csv study.vxc by-parallel --shard {}/3 ::: 1 2 3 \
  > parallel.out 2>&1 || true
same_as_single "GNU parallel" by-parallel

# --- Slurm -----------------------------------------------------------------
port=$((20000 + RANDOM % 20000))
node=$(hostname -s)
dd if=/dev/urandom of=munge.key bs=1024 count=1 status=none
chmod 600 munge.key
munged --force -S "$work/munge.sock" --key-file="$work/munge.key" --pid-file="$work/munged.pid" \
  --log-file="$work/munged.log" --seed-file="$work/munged.seed" < /dev/null > munged.out 2>&1
for _ in $(seq 1 50); do [ -s munged.pid ] && break; sleep 0.1; done
pids+=("$(cat munged.pid)")
hardware=$(slurmd -C | head -1 | sed -e 's/^NodeName=[^ ]* //' -e 's/ RealMemory=[0-9]*//')
mkdir -p state spool
cat > slurm.conf <<CONF
ClusterName=vxtest
SlurmctldHost=$node(127.0.0.1)
SlurmctldPort=$port
SlurmdPort=$((port + 1))
SlurmUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge.sock
CredType=cred/munge
ProctrackType=proctrack/pgid
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MailProg=/bin/true
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
SchedulerParameters=bf_interval=1
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
NodeName=$node NodeAddr=127.0.0.1 $hardware State=UNKNOWN
PartitionName=test Nodes=$node Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF="$work/slurm.conf"
slurmctld -D -f "$SLURM_CONF" < /dev/null > slurmctld.out 2>&1 &
pids+=("$!")
slurmd -D -f "$SLURM_CONF" < /dev/null > slurmd.out 2>&1 &
pids+=("$!")
state=""
for _ in $(seq 1 60); do
  state=$(timeout 5 sinfo -h -N -o %t 2> /dev/null | head -1 || true)
  [ "$state" = idle ] && break
  sleep 0.5
done
if [ "$state" != idle ]; then
  echo "FAIL: the Slurm node is not idle but '$state'"
  tail -5 slurmctld.log slurmd.log 2> /dev/null || true
  exit 1
fi
export VANTELORIX_BATCH="$batch"
job=$(sbatch --parsable --array=1-3 --chdir="$work" "$source_dir/examples/slurm/batch-array.sh" \
  list.csv study.vxc by-slurm)
job=${job%%;*}
for _ in $(seq 1 600); do
  [ -z "$(squeue -h -j "$job" 2> /dev/null)" ] && break
  sleep 0.5
done
# Each task's exit code: the shard with the bad line ends with 1.
codes=$(scontrol -o show job "$job" | grep -o 'ExitCode=[0-9]*:[0-9]*' | sort | uniq -c | tr -s ' ' | tr '\n' ' ')
echo "Slurm tasks: $codes"
echo "$codes" | grep -q "2 ExitCode=0:0" || { echo "FAIL: Slurm task exit codes: $codes"; failures=$((failures + 1)); }
same_as_single "Slurm job array" by-slurm

# The event study with controls as a job array: the same tables and manifest.
job=$(sbatch --parsable --array=1-3 --chdir="$work" "$source_dir/examples/slurm/batch-array.sh" \
  events.csv study.vxc events-slurm "${events[@]}")
job=${job%%;*}
for _ in $(seq 1 600); do
  [ -z "$(squeue -h -j "$job" 2> /dev/null)" ] && break
  sleep 0.5
done
codes=$(scontrol -o show job "$job" | grep -o 'ExitCode=[0-9]*:[0-9]*' | sort | uniq -c | tr -s ' ' | tr '\n' ' ')
echo "$codes" | grep -q "3 ExitCode=0:0" || { echo "FAIL: event study task exit codes: $codes"; failures=$((failures + 1)); }
diff -r -x manifest.csv events-single events-slurm > events.diff ||
  { echo "FAIL: event study: tables differ"; cat events.diff; failures=$((failures + 1)); }
diff <(stable_manifest events-single) <(stable_manifest events-slurm) > events-manifest.diff ||
  { echo "FAIL: event study: manifest differs"; cat events-manifest.diff; failures=$((failures + 1)); }
[ "$(grep -c ';control;' events-slurm/manifest.csv)" = 12 ] ||
  { echo "FAIL: event study: not 12 controls"; failures=$((failures + 1)); }

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "Slurm job arrays (an event study with controls too) and GNU parallel: the same OUTDIR as one run"
