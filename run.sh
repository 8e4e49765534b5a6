#!/usr/bin/env bash
# Installs what pylko needs, builds the Release build (scripts/build_release.sh) and starts
# the game.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh cmake g++ make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools \
    fonts-ipafont-gothic dpkg-dev

scripts/build_release.sh build/release
exec build/release/src/app/pylko "$@"
