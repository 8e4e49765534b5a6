#!/usr/bin/env bash
# Runs a check against pylko in a desktop session of its own, as a screen reader meets it: a
# private D-Bus session bus, an X server (Xvfb), the AT-SPI bus and registry, and the program
# with its accessibility on. The results file and every setting live in a scratch directory.
#
#   session.sh PROGRAM COMMAND [ARGUMENT...]
#
# COMMAND starts the program itself, named in PYLKO_PROGRAM, when it is ready for it (a screen
# reader starts first); PYLKO_SESSION_DIR is the scratch directory. The exit code is COMMAND's,
# or 77 (skipped) when the X server cannot start. The whole session ends after
# PYLKO_SESSION_TIMEOUT seconds (150 unless told).
#
# With PYLKO_WITH_ORCA=1 the session is ready for the screen reader Orca (skipped when it is not
# installed): a speech-dispatcher of the session's own runs, whose one voice writes every text
# it is given, a line each, to the file named in PYLKO_SPOKEN. COMMAND starts Orca itself, with
# orca_start.py and its preferences in PYLKO_ORCA_PREFS, once the program's window is up: Orca
# then reads the focus as it finds it, and no start-up event can slip past it.
set -euo pipefail

if [ -z "${PYLKO_IN_SESSION:-}" ]; then
    export PYLKO_IN_SESSION=1
    exec timeout -k 5 "${PYLKO_SESSION_TIMEOUT:-150}" dbus-run-session -- "$0" "$@"
fi

source "$(dirname "$0")/../support/virtual_display.sh"
program=$1
shift
work=$(mktemp -d)
pids=()
cleanup() {
    stop_started
    if [ -n "${PYLKO_KEEP_SESSION:-}" ]; then
        echo "session files kept in $work"
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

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
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
        sleep 0.05
    done
}

export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime PYLKO_SESSION_DIR=$work
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

if ! command -v Xvfb >/dev/null; then
    echo "SKIPPED: Xvfb is not installed"
    exit 77
fi
if [ -n "${PYLKO_WITH_ORCA:-}" ] && ! command -v orca >/dev/null; then
    echo "SKIPPED: Orca is not installed"
    exit 77
fi
if ! start_virtual_display 30; then
    echo "SKIPPED: Xvfb could not start"
    exit 77
fi
if command -v openbox >/dev/null; then
    start_window_manager
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
done
/usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
pids+=($!)

if [ -n "${PYLKO_WITH_ORCA:-}" ]; then
    start_speech
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export PYLKO_PROGRAM=$program
"$@"
