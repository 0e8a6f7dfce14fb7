#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run the three
# programs and the demo: Debian's packages, and from the npm registry (with
# Debian's node and npm) the charting library that the report builds into
# its page, at the versions package-lock.json pins. What only the tests need
# is in setup-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/apt-install.sh \
  g++ cmake ninja-build pkg-config \
  libswe-dev swe-basic-data \
  libxlsxwriter-dev libssl-dev zlib1g-dev
# A node and npm already on the machine (from any source) serve as well.
command -v npm > /dev/null || bash scripts/apt-install.sh nodejs npm
npm ci --omit=dev --no-audit --no-fund
