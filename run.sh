#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what pylko needs, builds a Release build and starts the game. Arguments go to the
# game: ./run.sh --size 3 starts a 3×3 game at once.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh
exec build/release/src/app/pylko "$@"
