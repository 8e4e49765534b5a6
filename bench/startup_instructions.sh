#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions to the first painted window, the program's and the bare window's (the floor),
# and to the program's settled window (painted, its icon set, nothing queued left), counted
# by callgrind: a figure that, unlike a time, does not move with the machine's load.
# Usage: startup_instructions.sh BENCH-DIR   (the bench/ directory of a Release build)
# The probes inherit the platform and the session: offscreen unless QT_QPA_PLATFORM says
# otherwise; run it under dbus-run-session for a desktop's session bus.
set -euo pipefail
bench=$1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A count
for probe in floor startup settled; do
    if ! valgrind --tool=callgrind --callgrind-out-file="$work/$probe.out" \
        "$bench/pylko_${probe}_probe" >"$work/$probe.log" 2>&1; then
        echo "FAIL: the $probe probe did not run under callgrind"
        cat "$work/$probe.log"
        exit 1
    fi
    count[$probe]=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/$probe.out")
done
awk -v p="${count[startup]}" -v f="${count[floor]}" 'BEGIN {
    printf "instructions to first paint: pylko %.1f M, floor %.1f M, extra %.1f M, ratio %.3f\n",
           p / 1e6, f / 1e6, (p - f) / 1e6, p / f }'
awk -v s="${count[settled]}" 'BEGIN { printf "instructions to a settled window: pylko %.1f M\n", s / 1e6 }'
