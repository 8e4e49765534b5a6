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
# COMMAND's, or 1 with a FAIL line when the compositor, the AT-SPI bus or its registry does not
# come up. The whole session ends after PYLKO_SESSION_TIMEOUT seconds (150 unless told), with a
# FAIL line; its waits give up in time to say what they waited for.
set -euo pipefail

if [ -z "${PYLKO_IN_SESSION:-}" ]; then
    limit=${PYLKO_SESSION_TIMEOUT:-150}
    work=$(mktemp -d)
    export PYLKO_IN_SESSION=1 PYLKO_SESSION_DIR=$work PYTHONDONTWRITEBYTECODE=1
    # Every wait inside gives up by this time, early enough to report what it waited for.
    export PYLKO_DEADLINE=$(($(date +%s) + limit - 20))
    status=0
    timeout -k 5 "$limit" dbus-run-session -- "$0" "$@" || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "FAIL: the session was still running after $limit s"
    fi
    if [ -n "${PYLKO_KEEP_SESSION:-}" ]; then
        echo "session files kept in $work"
    else
        rm -rf "$work"
    fi
    exit "$status"
fi

source "$(dirname "$0")/../support/virtual_display.sh"
program=$1
shift
work=$PYLKO_SESSION_DIR
pids=()
trap stop_started EXIT

export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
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
# Up once it answers on its control socket.
compositor_up() {
    [ -n "$(ipc)" ] && swaymsg -s "$(ipc)" -t get_outputs
}
limit=$(start_limit)
status=0
WATCH=$sway poll_until "$limit" compositor_up || status=$?
if [ "$status" -ne 0 ]; then
    start_failed "the Wayland compositor (sway)" "$status" "$work/sway.log" "$limit"
    exit 1
fi
SWAYSOCK=$(ipc)
socket=$(compgen -G "$compositor/runtime/wayland-[0-9]" | head -1)
if [ -z "$socket" ]; then
    echo "FAIL: the compositor opened no Wayland socket"
    exit 1
fi

# The AT-SPI bus, then its registry on it, each owning its name before anything asks for it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
limit=$(start_limit)
status=0
WATCH=$! poll_until "$limit" name_owned --session org.a11y.Bus || status=$?
if [ "$status" -ne 0 ]; then
    start_failed "the AT-SPI bus (at-spi-bus-launcher)" "$status" "$work/bus.log" "$limit"
    exit 1
fi
a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)$/\1/p")
if [ -z "$a11y" ]; then
    echo "FAIL: the AT-SPI bus gave no address"
    exit 1
fi
/usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
pids+=($!)
limit=$(start_limit)
status=0
WATCH=$! poll_until "$limit" name_owned --address "$a11y" org.a11y.atspi.Registry || status=$?
if [ "$status" -ne 0 ]; then
    start_failed "the AT-SPI registry (at-spi2-registryd)" "$status" "$work/registry.log" \
        "$limit"
    exit 1
fi

# Wayland only: with no X display in reach, the program cannot end up on X.
unset DISPLAY
export SWAYSOCK WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 PYLKO_PROGRAM=$program
"$@"
