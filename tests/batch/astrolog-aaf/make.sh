#!/usr/bin/env bash
# Writes NAME.aaf from each NAME.as with the real Astrolog 7.80 (-oa), as
# our users save their charts. Run by hand; the tests only read the files.
# Usage: make.sh ASTROLOG_BINARY
set -euo pipefail
astrolog=$(realpath "$1")
cd "$(dirname "$0")"
for chart in *.as; do
  SE_EPHE_PATH=${SE_EPHE_PATH:-/usr/share/libswe/ephe} "$astrolog" -i "$chart" -oa "${chart%.as}.aaf" > /dev/null
done
