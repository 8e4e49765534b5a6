#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package as it ships, from the Release tree that ./run.sh starts (Debian's
# hardening flags, never the sanitizer tree), checks what it holds and runs lintian on it. The
# tree is brought up to date first, which costs nothing when ./test.sh has just built it.
# Usage: check_package.sh SOURCE-DIR RELEASE-BUILD-DIR
set -euo pipefail
source=$1
build=$2

"$source/scripts/build_release.sh" "$build" 4 >/dev/null
rm -f "$build"/pylko_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pylko_*.deb)
echo "$deb"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
id=io.github.pylko.Pylko
for f in ./usr/games/pylko ./usr/share/applications/$id.desktop \
         ./usr/share/man/man6/pylko.6.gz ./usr/share/doc/pylko/copyright \
         ./usr/share/doc/pylko/changelog.Debian.gz ./usr/share/icons/hicolor/16x16/apps/$id.png \
         ./usr/share/icons/hicolor/512x512/apps/$id.png; do
    grep -qx "$f" <<<"$contents" || { echo "missing from the package: $f"; exit 1; }
done
if grep -q '^\./usr/bin/' <<<"$contents"; then
    echo "the package puts a program in /usr/bin; Debian's games live in /usr/games"
    exit 1
fi
# Qt's Wayland plugin comes with the package wherever apt installs what a package recommends,
# as it does unless told not to; without it the program runs on X.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -Eq '(^|, )qt6-wayland( |,|$)' <<<"$recommends" ||
    { echo "the package does not recommend qt6-wayland: $recommends"; exit 1; }
maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' <<<"$maintainer" ||
    { echo "the maintainer is not \"Name <address>\": $maintainer"; exit 1; }

# Every tag lintian still gives is printed; errors and warnings fail the test.
lintian --info --display-level '>=pedantic' --fail-on error,warning "$deb"
echo "lintian passed"
