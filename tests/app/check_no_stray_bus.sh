#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where no session bus is known, the program starts none: while it runs and after it
# has ended by Ctrl+Q, no process but the program carries its environment (a bus that
# dbus-launch starts for it would). Runs under a window manager
# (tests/support/under_window_manager.sh), as on a desktop without a session.
# Usage: check_no_stray_bus.sh PROGRAM
set -euo pipefail
program=$1
home=$(mktemp -d)
mkdir "$home/runtime"
app=
# Whatever the check ends on, it ends what was started with the program too.
cleanup() {
    kill $app 2>/dev/null || true
    for pid in $(strays | cut -d' ' -f1); do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$home"
}
trap cleanup EXIT
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_HOME="$home" \
    "$program" >"$home/program.log" 2>&1 &
app=$!

program_window() {
    xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -n 1 | grep .
}
# The processes other than the program that were started with its data folder: its own.
strays() {
    local pid
    for pid in $(pgrep -u "$(id -u)" .); do
        [ "$pid" != "$app" ] || continue
        if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qx "XDG_DATA_HOME=$home"; then
            echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
        fi
    done
}
source "$(dirname "$0")/../support/await_window.sh"
window=$(await_program_window)
end=$((SECONDS + ${PYLKO_START_TIMEOUT:-60}))  # for Ctrl+Q to end it
fail=0
running=$(strays)
if [ -n "$running" ]; then
    echo "FAIL: started with the program: $running"
    fail=1
fi
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+q
status=0
while kill -0 "$app" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || { echo "FAIL: Ctrl+Q did not end the program"; exit 1; }
    sleep 0.1
done
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; fail=1; }
left=$(strays)
if [ -n "$left" ]; then
    echo "FAIL: left running after the program: $left"
    # They are this test's to end: each by its id.
    for pid in $(cut -d' ' -f1 <<<"$left"); do
        kill "$pid" 2>/dev/null || true
    done
    fail=1
fi
[ "$fail" -eq 0 ] || exit 1
echo "Ctrl+Q ended the program; nothing started with it was left behind"
# libdbus starts a bus through dbus-launch (package dbus-x11, which test.sh installs) only
# where it is installed: without it no bus could have been started whatever the program did.
if [ ! -x /usr/bin/dbus-launch ]; then
    echo "could not run the bus part: /usr/bin/dbus-launch is not installed"
    exit 77
fi
echo "no bus started, none left behind"
