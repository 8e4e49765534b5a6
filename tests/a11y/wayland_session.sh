#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a check against pylko on Wayland, as a screen reader meets it there: a private D-Bus
# session bus, a headless Wayland compositor (sway, without X), the AT-SPI bus and registry,
# and the program on Qt's Wayland platform with its accessibility on. The results file and
# every setting live in a scratch directory.
#
#   wayland_session.sh PROGRAM COMMAND [ARGUMENT...]
#
# COMMAND starts the program itself, named in PYLKO_PROGRAM; PYLKO_SESSION_DIR is the scratch
# directory and SWAYSOCK the compositor's control socket (for swaymsg). The exit code is
# COMMAND's, or 1 with a FAIL line when the compositor or a bus does not come up. The whole
# session ends after PYLKO_SESSION_TIMEOUT seconds (150 unless told).
set -euo pipefail

if [ -z "${PYLKO_IN_SESSION:-}" ]; then
    export PYLKO_IN_SESSION=1
    exec timeout -k 5 "${PYLKO_SESSION_TIMEOUT:-150}" dbus-run-session -- "$0" "$@"
fi

program=$1
shift
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ -n "${PYLKO_KEEP_SESSION:-}" ]; then
        echo "session files kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
wait_until() {
    local tenths=$(($1 * 10))
    shift
    for _ in $(seq "$tenths"); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime PYLKO_SESSION_DIR=$work
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if ! command -v sway >/dev/null; then
    echo "FAIL: sway is not installed (./test.sh installs it)"
    exit 1
fi
# sway will not run as root: there it runs as nobody, in a runtime folder of its own that the
# program, as root, reaches all the same.
compositor=$work/compositor
mkdir -p "$compositor/runtime"
chmod 755 "$work"
chmod 700 "$compositor/runtime"
printf 'xwayland disable\n' >"$compositor/config"
as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$compositor"
    as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
env -i PATH="$PATH" HOME="$compositor" XDG_RUNTIME_DIR="$compositor/runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as_compositor[@]}" sway -c "$compositor/config" >"$work/sway.log" 2>&1 &
sway=$!
pids+=("$sway")
ipc() { compgen -G "$compositor/runtime/sway-ipc.*.sock" | head -1; }
# Up once it answers on its control socket; never, once it has ended.
compositor_up() {
    { [ -n "$(ipc)" ] && swaymsg -s "$(ipc)" -t get_outputs; } || ! kill -0 "$sway"
}
if ! wait_until 30 compositor_up || ! kill -0 "$sway" 2>/dev/null; then
    cat "$work/sway.log"
    echo "FAIL: the Wayland compositor (sway) did not come up"
    exit 1
fi
SWAYSOCK=$(ipc)
socket=$(compgen -G "$compositor/runtime/wayland-[0-9]" | head -1)
if [ -z "$socket" ]; then
    echo "FAIL: the compositor opened no Wayland socket"
    exit 1
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
if ! wait_until 30 gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress; then
    cat "$work/bus.log"
    echo "FAIL: the AT-SPI bus did not come up"
    exit 1
fi
/usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
pids+=($!)

# Wayland only: with no X display in reach, the program cannot end up on X.
unset DISPLAY
export SWAYSOCK WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 PYLKO_PROGRAM=$program
"$@"
