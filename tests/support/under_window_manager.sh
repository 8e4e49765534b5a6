#!/usr/bin/env bash
# Runs a test program on a virtual X server under a real window manager (openbox), which
# draws frames around the windows and places them as a desktop does.
# Usage: under_window_manager.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
if [ -z "${PYLKO_ON_XVFB:-}" ]; then
    export PYLKO_ON_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait || true' EXIT
for _ in $(seq 60); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.5
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "the window manager did not start"; exit 1; }
"$@"
