#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary prefix and checks the installed tree: the program, the
# desktop entry, the icon at every size, the AppStream metadata, the manual page and the
# copyright statement, each where the desktop and man look for it.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=io.github.pylko.Pylko
files=(bin/pylko
       share/applications/$id.desktop
       share/metainfo/$id.metainfo.xml
       share/icons/hicolor/scalable/apps/$id.svg
       share/man/man6/pylko.6.gz
       share/doc/pylko/copyright)
for size in 16 24 32 48 64 128 256 512; do
    files+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${files[@]}"; do
    [ -f "$prefix/$f" ] || { echo "missing from the install: $f"; exit 1; }
done
[ -x "$prefix/bin/pylko" ] || { echo "bin/pylko is not executable"; exit 1; }
# The Debian package's own files stay out of a user's install.
for f in games/pylko share/doc/pylko/changelog.Debian.gz share/lintian; do
    [ ! -e "$prefix/$f" ] || { echo "only the package should install $f"; exit 1; }
done
for size in 16 24 32 48 64 128 256 512; do
    file "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" |
        grep -q "PNG image data, $size x $size," || { echo "the ${size}px icon is not $size px"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -qx 'Exec=pylko' "$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"
# The manual page formats without a complaint.
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/pylko.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "the manual page has faults: $warnings"; exit 1; }
echo "installed tree is complete"
