#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How often the program wakes: its threads' voluntary context switches (each one a sleep that
# ended) per second, counted by the kernel, at rest and during a game (--size 3), over
# SECONDS each after a settling time. The main thread's own figure is the clock's and the
# window's; the rest belong to Qt's helper threads.
# Usage: wakeups.sh PROGRAM [SECONDS]   (the platform is offscreen unless QT_QPA_PLATFORM says
# otherwise; run it under tests/support/under_window_manager.sh for X)
set -euo pipefail
program=$1
seconds=${2:-10}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
app=
trap 'if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi; rm -rf "$work"' EXIT

# Voluntary switches of one thread, or of every thread of the process.
switches() {
    local pid=$1 which=$2 total=0 n task
    for task in /proc/"$pid"/task/*; do
        [ "$which" = all ] || [ "${task##*/}" = "$pid" ] || continue
        n=$(sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "$task/status" 2>/dev/null || true)
        total=$((total + ${n:-0}))
    done
    echo "$total"
}

measure() {
    local name=$1
    shift
    XDG_DATA_HOME=$work "$program" "$@" >"$work/$name.log" 2>&1 &
    app=$!
    # The start-up settles: the window painted, everything queued for it done.
    sleep 2
    kill -0 "$app" 2>/dev/null || { echo "FAIL: the program ended"; cat "$work/$name.log"; exit 1; }
    local main0 all0 main1 all1
    main0=$(switches "$app" main)
    all0=$(switches "$app" all)
    sleep "$seconds"
    main1=$(switches "$app" main)
    all1=$(switches "$app" all)
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
    awk -v n="$name" -v m=$((main1 - main0)) -v a=$((all1 - all0)) -v s="$seconds" 'BEGIN {
        printf "wake-ups per second %-12s main thread %5.2f, all threads %5.2f\n", n ":", m / s, a / s }'
}

measure "at rest"
measure "in a game" --size 3
