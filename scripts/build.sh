#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what pylko needs and builds the Release tree build/release: the program and
# everything `cmake --install build/release` installs with it, the manual page included.
# run.sh runs it before it starts the game. PYLKO_JOBS sets the number of compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh cmake g++ make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools \
    fonts-ipafont-gothic dpkg-dev

scripts/build_release.sh build/release "${PYLKO_JOBS:-$(nproc)}"
