#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a Wayland desktop whose Qt lacks the Wayland plugin (qt6-wayland not installed) but which
# offers an X display (XWayland), the program still starts, on X. The program is copied beside
# a qt.conf that gives it a plugin folder with every Qt plugin but Wayland's. Runs under a
# window manager (tests/support/under_window_manager.sh), which gives the X display.
# Usage: check_without_wayland_plugin.sh PROGRAM QT-PLUGIN-DIR
set -euo pipefail
program=$1
plugins=$2
work=$(mktemp -d)
app=
trap 'kill $app 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/bin" "$work/plugins/platforms" "$work/home"
cp "$program" "$work/bin/pylko"
printf '[Paths]\nPlugins=%s\n' "$work/plugins" >"$work/bin/qt.conf"
for dir in "$plugins"/*; do
    [ "$(basename "$dir")" = platforms ] || ln -s "$dir" "$work/plugins/"
done
for plugin in "$plugins"/platforms/*; do
    case $(basename "$plugin") in
        *wayland*) ;;
        *) ln -s "$plugin" "$work/plugins/platforms/" ;;
    esac
done

env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-pylko-test-none \
    XDG_DATA_HOME="$work/home" "$work/bin/pylko" >/dev/null 2>"$work/stderr" &
app=$!
window=
for _ in $(seq 120); do
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' || true); do
        if xprop -id "$id" _NET_WM_PID | grep -qx "_NET_WM_PID(CARDINAL) = $app"; then
            window=$id
        fi
    done
    [ -z "$window" ] || break
    if ! kill -0 "$app" 2>/dev/null; then
        cat "$work/stderr"
        echo "FAIL: the program ended without the Wayland plugin, though X was there"
        exit 1
    fi
    sleep 0.5
done
if [ -z "$window" ]; then
    cat "$work/stderr"
    echo "FAIL: the program showed no window on X"
    exit 1
fi
# Qt tried Wayland first, as on a Wayland desktop, and went on to X.
if ! grep -q 'Could not find the Qt platform plugin "wayland"' "$work/stderr"; then
    cat "$work/stderr"
    echo "FAIL: Qt never looked for its Wayland plugin, so this tested nothing"
    exit 1
fi
echo "ok: without the Wayland plugin the program opened its window on X ($window)"
