#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what pylko needs and builds the Release tree build/release: the program and
# everything `cmake --install build/release` installs with it, the manual page included.
# run.sh runs it before it starts the game. PYLKO_JOBS sets the number of compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh cmake g++ make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools \
    fonts-ipafont-gothic

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPYLKO_TESTS=OFF -DPYLKO_BENCH=OFF >/dev/null
cmake --build build/release --parallel "${PYLKO_JOBS:-$(nproc)}"
