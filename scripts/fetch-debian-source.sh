#!/usr/bin/env bash
# Fetches the source that an installed Debian package was built from, for
# the Windows build, and unpacks it into DEST:
#   scripts/fetch-debian-source.sh PACKAGE DEST
# (libswe-dev for the Swiss Ephemeris, libxlsxwriter-dev for the workbook).
# The source comes through apt's source packages. The mirror serves the
# package's .dsc and original tarball but not always its Debian patch file,
# and `apt-get source` then fails after the tarball has arrived; so the
# tarball is used on its own, checked against the .dsc, whose own checksum
# comes from apt's signed index.
set -euo pipefail
package=$1
dest=$2
[ -f "$dest/.unpacked" ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
version=$(dpkg-query -W -f='${source:Version}' "$package")
source=$(dpkg-query -W -f='${source:Package}' "$package")

# A deb-src twin of every deb entry, for the same mirrors and suites.
add_source_entries() {
  local list=/etc/apt/sources.list.d/vantelorix-deb-src.sources
  local entries
  entries=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*deb/ && !/deb-src/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }')
  entries+=$'\n'$(grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null |
    sed -E 's/^deb /Types: deb-src\nURIs: /; s/^(URIs: [^ ]+) ([^ ]+) (.*)$/\1\nSuites: \2\nComponents: \3\n/' || true)
  printf '%s\n' "$entries" | "${sudo_cmd[@]}" tee "$list" >/dev/null
  "${sudo_cmd[@]}" apt-get update -q >/dev/null
}

uris() { apt-get source --print-uris "$source=$version" 2>/dev/null | grep "^'" || true; }
listing=$(uris)
if [ -z "$listing" ]; then
  add_source_entries
  listing=$(uris)
fi
[ -n "$listing" ] || { echo "No source package $source $version in apt's sources" >&2; exit 1; }

download=$dest.download
mkdir -p "$download"
(cd "$download" && apt-get source --download-only "$source=$version" >/dev/null 2>&1) || true

dsc=$(awk '$2 ~ /\.dsc$/ { print $2 }' <<<"$listing")
dsc_sum=$(awk '$2 ~ /\.dsc$/ { sub(/^SHA256:/, "", $4); print $4 }' <<<"$listing")
echo "$dsc_sum  $download/$dsc" | sha256sum --check --quiet
read -r orig_sum orig_size orig < <(awk '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 }
  on && $3 ~ /\.orig\.tar\./ { print $1, $2, $3 }' "$download/$dsc")
echo "$orig_sum  $download/$orig" | sha256sum --check --quiet

rm -rf "$dest.unpack"
mkdir -p "$dest.unpack"
tar -xf "$download/$orig" -C "$dest.unpack" --strip-components=1
touch "$dest.unpack/.unpacked"
rm -rf "$dest"
mv "$dest.unpack" "$dest"
echo "$source $version sources in $dest"
