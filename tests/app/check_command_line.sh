#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program with each command line of the table, with no window system in reach
# (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM): the help and the version print and
# end with success, a fault is told on the error output and ends with status 2, and none of
# them tries to open a window.
# Usage: check_command_line.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | arguments | status | the output that must hold the pattern | pattern
cases=(
    "--help|--help|0|stdout|^  --size <N> "
    "-h|-h|0|stdout|^  -v, --version "
    "the help in English|--help|0|stdout|^Usage: pylko \\[options\\]$|LANG=en_US.UTF-8"
    "--version|--version|0|stdout|^pylko ${version//./\\.}$"
    "-v|-v|0|stdout|^pylko ${version//./\\.}$"
    "an unknown option|--no-such-option|2|stderr|^pylko: Unknown option 'no-such-option'\\.$"
    "a size too large|--size 5|2|stderr|^pylko: the size must be 2, 3 or 4, not '5'\\.$"
    "a size too small|--size=1|2|stderr|not '1'"
    "a size without a value|--size|2|stderr|^pylko: Missing value after '--size'\\.$"
    "an argument that is no option|3|2|stderr|^Try 'pylko --help' for more information\\.$"
)
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -r name arguments status stream pattern environment <<<"$c"
    read -ra args <<<"$arguments"
    set +e
    # shellcheck disable=SC2086 # the environment is one word or none
    timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 $environment \
        "$program" "${args[@]}" >"$work/stdout" 2>"$work/stderr"
    got=$?
    set -e
    other=$([ "$stream" = stdout ] && echo stderr || echo stdout)
    problem=
    if [ "$got" -ne "$status" ]; then
        problem="ended with status $got, not $status"
    elif ! grep -Eq -- "$pattern" "$work/$stream"; then
        problem="$stream does not match: $pattern"
    elif grep -v '^QStandardPaths:' "$work/$other" | grep -q .; then
        problem="$other is not empty"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $name: $problem"
        sed 's/^/    stdout: /' "$work/stdout"
        sed 's/^/    stderr: /' "$work/stderr"
        failed=1
    else
        echo "ok: $name"
    fi
done
exit $failed
