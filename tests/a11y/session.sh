#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a check against pylko in a desktop session of its own, as a screen reader meets it: a
# private D-Bus session bus, an X server (Xvfb), the AT-SPI bus and registry, and the program
# with its accessibility on. The results file and every setting live in a scratch directory.
#
#   session.sh PROGRAM COMMAND [ARGUMENT...]
#
# COMMAND starts the program itself, named in PYLKO_PROGRAM, when it is ready for it (a screen
# reader starts first); PYLKO_SESSION_DIR is the scratch directory. The exit code is COMMAND's,
# or 77 (skipped) when Xvfb or, for Orca's session, Orca is not installed. Every part of the
# session that does not come up ends it with a FAIL line. The whole session ends after
# PYLKO_SESSION_TIMEOUT seconds (150 unless told); its waits give up in time to say so.
#
# With PYLKO_WITH_ORCA=1 the session is ready for the screen reader Orca: a speech-dispatcher of
# the session's own runs, whose one voice writes every text it is given, a line each, to the
# file named in PYLKO_SPOKEN. COMMAND starts Orca itself, with orca_start.py and its preferences
# in PYLKO_ORCA_PREFS, once the program's window is up: Orca then reads the focus as it finds
# it, and no start-up event can slip past it. With PYLKO_ORCA_DEBUG=1 as well, Orca writes its
# own account of every event and utterance to orca-debug.log there; PYLKO_KEEP_SESSION=1 keeps
# the scratch directory to read it.
set -euo pipefail

if [ -z "${PYLKO_IN_SESSION:-}" ]; then
    if ! command -v Xvfb >/dev/null; then
        echo "SKIPPED: Xvfb is not installed"
        exit 77
    fi
    if [ -n "${PYLKO_WITH_ORCA:-}" ] && ! command -v orca >/dev/null; then
        echo "SKIPPED: Orca is not installed"
        exit 77
    fi
    limit=${PYLKO_SESSION_TIMEOUT:-150}
    work=$(mktemp -d)
    # The home and XDG folders are set before the session bus starts: the services that it
    # starts on demand inherit its environment, and must never share the sockets of another
    # session running at the same time, nor those of the desktop's own.
    export PYLKO_IN_SESSION=1 PYLKO_SESSION_DIR=$work PYTHONDONTWRITEBYTECODE=1
    export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
    export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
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


# Starts a bus service in the background and waits until it owns its name on its bus.
#   start_service DESCRIPTION LOG BUS-OPTION... NAME -- COMMAND...
start_service() {
    local what=$1 log=$2
    shift 2
    local bus=()
    while [ "$1" != -- ]; do
        bus+=("$1")
        shift
    done
    shift
    "$@" >"$log" 2>&1 &
    pids+=($!)
    local limit status=0
    limit=$(start_limit)
    WATCH=$! poll_until "$limit" name_owned "${bus[@]}" || status=$?
    if [ "$status" -ne 0 ]; then
        start_failed "$what" "$status" "$log" "$limit"
        return 1
    fi
}

# The speech server reads its settings from a folder of its own. Its output modules must open a
# sound device even when they never play a sound: the session's sound device is ALSA's null
# device. The one voice writes each text it is given to $PYLKO_SPOKEN, a line each, and in one
# piece: cut into chunks of bytes, a Japanese text would break inside its letters.
start_speech() {
    export PYLKO_SPOKEN=$work/spoken.log PYLKO_ORCA_PREFS=$work/orca
    mkdir -p "$work/speechd/modules" "$work/orca"
    : >"$PYLKO_SPOKEN"
    echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
    cat >"$work/speechd/speechd.conf" <<EOF
AudioOutputMethod "alsa"
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
EOF
    cat >"$work/speechd/modules/logger.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> '$PYLKO_SPOKEN'"
GenericMaxChunkLength 100000
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "en" "MALE1" "logger"
AddVoice "ja" "MALE1" "logger"
DefaultVoice "logger"
EOF
    speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
        --socket-path default --config-dir "$work/speechd" >"$work/speechd.log" 2>&1 &
    pids+=($!)
    local limit status=0
    limit=$(start_limit)
    WATCH=$! poll_until "$limit" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
        status=$?
    if [ "$status" -ne 0 ]; then
        start_failed "the speech server (speech-dispatcher)" "$status" "$work/speechd.log" "$limit"
        return 1
    fi
}

start_virtual_display || exit 1
if command -v openbox >/dev/null; then
    start_window_manager || exit 1
fi
# The AT-SPI bus, then its registry on it: each is started here and owns its name before anything
# asks for it, since one that the bus started on demand would race the one started here.
start_service "the AT-SPI bus (at-spi-bus-launcher)" "$work/bus.log" --session org.a11y.Bus -- \
    /usr/libexec/at-spi-bus-launcher --launch-immediately || exit 1
a11y=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)$/\1/p")
if [ -z "$a11y" ]; then
    echo "FAIL: the AT-SPI bus gave no address"
    exit 1
fi
start_service "the AT-SPI registry (at-spi2-registryd)" "$work/registry.log" \
    --address "$a11y" org.a11y.atspi.Registry -- /usr/libexec/at-spi2-registryd || exit 1
if [ -n "${PYLKO_WITH_ORCA:-}" ]; then
    start_speech || exit 1
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export PYLKO_PROGRAM=$program
"$@"
