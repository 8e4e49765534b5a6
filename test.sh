#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the tests need, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test offscreen, the fuzz run of the results file included. The Release tree
# that ./run.sh starts is built first, once, and the packaging test packs it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh cmake g++ make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools \
    fonts-ipafont-gothic \
    libgtest-dev libbenchmark-dev clang libclang-rt-14-dev desktop-file-utils appstream \
    xvfb openbox x11-utils lintian dpkg-dev file man-db git \
    dbus-daemon dbus-x11 libglib2.0-bin at-spi2-core python3-pyatspi orca speech-dispatcher \
    xdotool \
    sway qt6-wayland locales libc-l10n

# Builds and tests run this many at once: every core unless PYLKO_JOBS says otherwise.
jobs=${PYLKO_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside system libraries are theirs (see the file); ours still fail.
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
# The test scripts leave no compiled Python in the tree.
export PYTHONDONTWRITEBYTECODE=1

scripts/build_release.sh build/release "$jobs"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DPYLKO_SANITIZE=ON \
      -DPYLKO_RELEASE_TREE="$PWD/build/release" >/dev/null
cmake --build build/test --parallel "$jobs"
ctest --test-dir build/test --output-on-failure --parallel "$jobs"

if [ -f fuzz/CMakeLists.txt ]; then
    scripts/fuzz.sh
fi
