#!/usr/bin/env bash
# Installs what only the tests, fuzzers and benchmarks need, on top of
# setup.sh: GoogleTest, libnova (the engine's second opinion), Google
# Benchmark, clang for the fuzzers, Chromium for the report's browser test,
# and for its workbook minizip (read back in unit tests), LibreOffice Calc
# and python3 (which checks what Calc read), python3-icalendar, which
# reads the report's calendar file back, python3-pandas, which reads the
# batch's gzip-compressed long table back as researchers do, GNU time for
# the benchmarks' processor times, poppler-utils (pdfinfo) for the report's print, and from
# the npm registry playwright-core, which drives Chromium through the time
# map.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/apt-install.sh \
  googletest libgtest-dev libbenchmark-dev libnova-dev \
  clang libclang-rt-14-dev \
  chromium \
  libminizip-dev libreoffice-calc python3 python3-icalendar python3-pandas \
  slurmctld slurmd slurm-client munge parallel time poppler-utils
npm ci --no-audit --no-fund
