#!/usr/bin/env bash
# A Slurm job array over one chart list: each task computes its share of the
# charts into the shared OUTDIR; the manifest is merged under a lock.
#   sbatch --array=1-16 batch-array.sh CHARTS TEMPLATE.vxc OUTDIR [OPTIONS]
# OPTIONS go to every task as they are, such as an event study's
# --around 30 --controls 10 --seed 26 (the same seed gives every task the
# same controls).
# When all tasks have ended, the same command without --shard (and with
# --merge LONG.csv) skips every chart done and writes the long table;
# resubmitting the array resumes the charts that failed or were cut short.
#SBATCH --job-name=vantelorix-batch
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=vantelorix-batch-%A_%a.out
set -euo pipefail
charts=$1
template=$2
outdir=$3
shift 3
# The program: VANTELORIX_BATCH, else vantelorix-batch on the PATH.
program=${VANTELORIX_BATCH:-vantelorix-batch}
exec "$program" "$charts" "$template" "$outdir" \
  --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --shard "$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT" "$@"
