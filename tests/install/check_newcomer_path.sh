#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's way in, from a fresh clone of the repository: the build that ./run.sh makes
# before it starts the game (scripts/build.sh), silent once the tree is built, then the
# README's own install command for oneself, with a home of its own. Everything the README says
# that command installs must be there and work: the program (asked for its version, with no
# window system), the menu entry, the icons, the AppStream metadata, and the manual page, found
# by `man 6 pylko`.
# Usage: check_newcomer_path.sh SOURCE-DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git clone -q "$source" "$work/pylko"
cd "$work/pylko"
PYLKO_JOBS=${PYLKO_JOBS:-4} scripts/build.sh >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log"; echo "FAIL: scripts/build.sh failed"; exit 1; }
# Started again with nothing to build, ./run.sh shows the game and nothing of the build.
PYLKO_JOBS=${PYLKO_JOBS:-4} scripts/build.sh >"$work/rebuild.log" 2>&1 ||
    { cat "$work/rebuild.log"; echo "FAIL: scripts/build.sh failed on a built tree"; exit 1; }
if [ -s "$work/rebuild.log" ]; then
    sed 's/^/    /' "$work/rebuild.log"
    echo "FAIL: scripts/build.sh printed the above with nothing to build"
    exit 1
fi
echo "ok: a built tree builds without a word"

command=$(grep -x 'cmake --install build/release --prefix ~/.local' README.md) ||
    { echo "FAIL: the README no longer gives the install command this test runs"; exit 1; }
export HOME=$work/home
mkdir -p "$HOME"
bash -c "$command" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: the README's install command failed"; exit 1; }

dot_local=$HOME/.local
id=io.github.pylko.Pylko
files=(bin/pylko
       "share/applications/$id.desktop"
       "share/metainfo/$id.metainfo.xml"
       "share/icons/hicolor/scalable/apps/$id.svg"
       share/man/man6/pylko.6.gz)
for size in 16 24 32 48 64 128 256 512; do
    files+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${files[@]}"; do
    [ -f "$dot_local/$f" ] || { echo "FAIL: ~/.local/$f was not installed"; exit 1; }
done
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$dot_local/bin/pylko" --version) ||
    { echo "FAIL: the installed program does not run"; exit 1; }
echo "installed: $version"
# man finds the pages of ~/.local/share/man from ~/.local/bin on the PATH.
page=$(PATH=$dot_local/bin:/usr/bin:/bin env -u MANPATH man -w 6 pylko 2>&1) ||
    { echo "FAIL: man 6 pylko finds no page: $page"; exit 1; }
[ "$page" = "$dot_local/share/man/man6/pylko.6.gz" ] ||
    { echo "FAIL: man 6 pylko finds $page, not the installed page"; exit 1; }
echo "ok: the README's install path installs everything it names"
