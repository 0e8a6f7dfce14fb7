#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and run the three
# programs and the demo. What only the tests need is in setup-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/apt-install.sh \
  g++ cmake ninja-build pkg-config \
  libswe-dev swe-basic-data \
  libxlsxwriter-dev libssl-dev
