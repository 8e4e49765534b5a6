#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on a virtual X server under a real window manager (openbox), which
# draws frames around the windows and places them as a desktop does.
# Usage: under_window_manager.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/virtual_display.sh"
work=$(mktemp -d)
pids=()
cleanup() {
    stop_started
    rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display || exit 1
start_window_manager || exit 1
export QT_QPA_PLATFORM=xcb
"$@"
