#!/usr/bin/env bash
# The read-me a Windows user finds in the zip, read from a freshly packed zip:
#   tests/windows/zip_readme_test.sh BUILD_FOLDER WORK
# BUILD_FOLDER is the finished Windows build, WORK a folder to pack into.
# The read-me names this version of Vantelorix and the version of the Swiss
# Ephemeris sources the engine was built from, and no placeholder is left.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")
work=$2
rm -rf "$work" && mkdir -p "$work" && work=$(realpath "$work")
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

zip=$(bash "$repo/scripts/pack-windows.sh" "$build" "$work")
unzip -q -d "$work/unpacked" "$zip" '*/README.txt'
readme=("$work"/unpacked/vantelorix-*-windows-x64/README.txt)
readme=${readme[0]}
[ -f "$readme" ] || fail "no README.txt in $zip"
tr -d '\r' <"$readme" >"$work/README.lf"

version=$(sed -nE 's/.*kVersion\[\] = "([^"]+)".*/\1/p' "$repo/common/version.h")
swe_version=$(dpkg-query -W -f='${Version}' libswe-dev)
[[ $swe_version =~ ^[0-9]+\.[0-9]+ ]] || fail "libswe-dev's version $swe_version is no Swiss Ephemeris version"
head -n 1 "$work/README.lf" | grep -qxF "Vantelorix $version for Windows (64-bit)" ||
  fail "the first line does not name Vantelorix $version: $(head -n 1 "$work/README.lf")"
# The licence line ends the read-me, wrapped after "its sources are those of".
tail -n 2 "$work/README.lf" | tr -s ' \n' ' ' |
  grep -qF "its sources are those of Debian's package libswe, version $swe_version" ||
  fail "the read-me does not end naming libswe $swe_version: $(tail -n 2 "$work/README.lf")"
if grep -nE '@[A-Z_]+@|SWE_' "$work/README.lf" >&2; then
  fail "a placeholder is left in the read-me"
fi
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "the read-me's lines do not all end in CR LF"

echo "README.txt names Vantelorix $version and libswe $swe_version"
