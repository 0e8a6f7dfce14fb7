#!/usr/bin/env bash
# Installs what the Windows build and its tests need on Debian 12: the
# MinGW-w64 cross-compiler (posix thread model, for std::thread),
# GoogleTest's sources, the Swiss Ephemeris and its data files, the workbook
# library (whose sources are built) with zlib for MinGW, wine to run the
# tests, and zip for the package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/apt-install.sh \
  cmake ninja-build \
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
  googletest libswe-dev swe-basic-data libxlsxwriter-dev libz-mingw-w64-dev \
  wine64 util-linux zip unzip
