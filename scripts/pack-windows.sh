#!/usr/bin/env bash
# Packs the Windows programs of a finished build for a Windows user:
#   scripts/pack-windows.sh BUILD_FOLDER OUTPUT_FOLDER
# writes OUTPUT_FOLDER/vantelorix-VERSION-windows-x64.zip and prints its
# path: the four programs, the Swiss Ephemeris data files beside the engine,
# the demo (demo.bat), an example configuration for Astrolog under
# C:\Program Files, a read-me, and the licences. Every text file in it has
# CR LF line ends. scripts/package-windows.sh builds, then packs with this.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
out=$2

version=$(sed -nE 's/.*kVersion\[\] = "([^"]+)".*/\1/p' common/version.h)
[ -n "$version" ] || { echo "No version in common/version.h" >&2; exit 1; }
# The engine is built from Debian's libswe sources: the read-me names their
# version, which is the Swiss Ephemeris version and Debian's revision.
swe_version=$(dpkg-query -W -f='${Version}' libswe-dev)
name=vantelorix-$version-windows-x64
# Staged in a folder of its own, so that packs run side by side do not meet.
stage_root=$(mktemp -d)
trap 'rm -rf "$stage_root"' EXIT
stage=$stage_root/$name
mkdir -p "$stage/demo" "$stage/examples" "$out"

crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$1" >"$2"; }

cp "$build"/vantelorix.exe "$build"/vantelorix-batch.exe "$build"/transit-engine.exe \
  "$build"/vantelorix-report.exe "$stage/"
cp /usr/share/libswe/ephe/* "$stage/"
# The demo of scripts/demo.sh with paths from the package's own folder.
sed -e 's|^input_data= .*|input_data= demo\\demo-chart.dat|' \
    -e 's|^astrolog_datfile= .*|astrolog_datfile= demo\\demo-settings.dat|' \
    -e 's|^astrolog_output= .*|astrolog_output= demo-listing.txt|' \
    -e 's|^vantelorix_output= .*|vantelorix_output= demo-table.csv|' \
    -e 's|^# repository root after building: .*|# folder above this one, as demo.bat does: vantelorix.exe demo\\demo.vxc|' \
    examples/demo.vxc >"$stage/demo/demo.vxc.lf"
crlf "$stage/demo/demo.vxc.lf" "$stage/demo/demo.vxc"
rm "$stage/demo/demo.vxc.lf"
crlf examples/demo-chart.dat "$stage/demo/demo-chart.dat"
crlf examples/demo-settings.dat "$stage/demo/demo-settings.dat"
crlf examples/windows/demo.bat "$stage/demo.bat"
crlf examples/windows/astrolog.vxc "$stage/examples/astrolog.vxc"
sed -e "s/@VERSION@/$version/g" -e "s/@SWE_VERSION@/$swe_version/g" examples/windows/README.txt |
  sed -e 's/$/\r/' >"$stage/README.txt"
crlf LICENSE "$stage/LICENSE.txt"
crlf "$build/swe-src/LICENSE" "$stage/swisseph-LICENSE.txt"

zip_path=$(realpath "$out")/$name.zip
rm -f "$zip_path"
(cd "$stage_root" && zip -q -X -r "$zip_path" "$name")
echo "$zip_path"
