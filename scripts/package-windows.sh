#!/usr/bin/env bash
# Builds the Windows programs and packs them for a Windows user:
#   scripts/package-windows.sh [BUILD_FOLDER]
# writes dist/vantelorix-VERSION-windows-x64.zip (see scripts/pack-windows.sh
# for what it holds).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
bash scripts/build-windows.sh "$build"
zip_path=$(bash scripts/pack-windows.sh "$build" dist)
echo "dist/$(basename "$zip_path")"
