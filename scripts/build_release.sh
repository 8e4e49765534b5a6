#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds the Release tree that ./run.sh starts and the Debian package is made
# from: Debian's build flags, every hardening feature on, and neither tests nor benchmarks.
# Quick and silent when the tree is up to date, so each user of the tree may call it.
# Usage: build_release.sh [BUILD-DIR [JOBS]]   (build/release and every core unless told)
set -euo pipefail
build=$(realpath -m "${1:-$(dirname "$0")/../build/release}")
jobs=${2:-$(nproc)}
# Debian's flags map the directory they are asked in to "." in the program's debug paths: asked
# always at the top of the sources, they stay the same, and a built tree stays built.
cd "$(dirname "$0")/.."
source=$PWD
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }

cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPYLKO_TESTS=OFF -DPYLKO_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
      -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
# Only the work done is shown: a tree that is up to date prints nothing, not even the targets
# it looked at.
cmake --build "$build" --parallel "$jobs" |
    sed -u -E -e '/^\[ *[0-9]+%\] (Built target|Automatic (MOC|RCC|UIC) for target) /d' \
        -e '/^Consolidate compiler generated dependencies of target /d'
