#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the program and checks that the desktop entry's StartupWMClass is the class of the
# program's window, so that docks and task bars group the running window with its menu entry.
# Runs under a window manager (tests/support/under_window_manager.sh), as on a desktop.
# Usage: check_window_class.sh PROGRAM DESKTOP-ENTRY
set -euo pipefail
program=$1
entry=$2
home=$(mktemp -d)
app=
trap 'kill $app 2>/dev/null || true; rm -rf "$home"' EXIT
XDG_DATA_HOME=$home "$program" >"$home/program.log" 2>&1 &
app=$!

# The program's window once the window manager has taken it on (_NET_CLIENT_LIST).
program_window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
        if xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $app"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
source "$(dirname "$0")/../support/await_window.sh"
window=$(await_program_window)
# WM_CLASS(STRING) = "instance", "class"
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "window: $wm_class"
echo "entry:  StartupWMClass=$wanted"
[ -n "$class" ] || { echo "the window has no class"; exit 1; }
[ "$class" = "$wanted" ] || { echo "the entry's StartupWMClass is not the window's class"; exit 1; }
