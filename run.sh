#!/usr/bin/env bash
# Installs what pylko needs, builds a Release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh cmake g++ make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools \
    fonts-ipafont-gothic

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPYLKO_TESTS=OFF -DPYLKO_BENCH=OFF >/dev/null
cmake --build build/release --parallel "$(nproc)" --target pylko
exec build/release/src/app/pylko "$@"
