#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program with each command line of the table, with no window system in reach
# (no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM): the help and the version print and
# end with success, a fault is told on the error output and ends with status 2, and none of
# them tries to open a window; a game, which needs one, is refused in one line and status 1.
# Usage: check_command_line.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | arguments, comma-separated | status | the output that must hold the pattern | pattern |
# environment | lines that output holds (any number when empty). The interface is Japanese
# unless the environment says otherwise.
cases=(
    "--help|--help|0|stdout|^  --size <N> "
    "-h|-h|0|stdout|^  -v, --version "
    "the help in English|--help|0|stdout|^Usage: pylko \\[options\\]$|LANG=en_US.UTF-8"
    "--version|--version|0|stdout|^pylko ${version//./\\.}$||1"
    "-v|-v|0|stdout|^pylko ${version//./\\.}$||1"
    "an unknown option|--no-such-option|2|stderr|^pylko: '--no-such-option' というオプションはありません。$||2"
    "an unknown option in English|--no-such-option|2|stderr|^pylko: unknown option '--no-such-option'\\.$|LANG=en_US.UTF-8|2"
    "a size too large|--size,5|2|stderr|^pylko: 盤の大きさは 2、3、4 のどれかです（'5' ではなく）。$||2"
    "a size too large in English|--size,5|2|stderr|^pylko: the size must be 2, 3 or 4, not '5'\\.$|LANG=en_US.UTF-8|2"
    "a size too small|--size=1|2|stderr|（'1' ではなく）"
    "a size with a leading zero|--size,03|2|stderr|（'03' ではなく）"
    "a size with a plus sign|--size,+3|2|stderr|（'\\+3' ではなく）"
    "a size after a space|--size, 3|2|stderr|（' 3' ではなく）"
    "a size without a value|--size|2|stderr|^pylko: '--size' の後に値がありません。$"
    "a size without a value in English|--size|2|stderr|^pylko: '--size' needs a value\\.$|LANG=en_US.UTF-8"
    "an argument that is no option|3|2|stderr|^詳しくは 'pylko --help' を見てください。$"
    "an argument that is no option in English|3|2|stderr|^Try 'pylko --help' for more information\\.$|LANG=en_US.UTF-8"
    "a game without a display|--size,3|1|stderr|^pylko: 画面につながらないため、ウィンドウを開けません。$||1"
    "no display in English||1|stderr|^pylko: cannot open a window: no display can be reached\\.$|LANG=en_US.UTF-8|1"
)
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -r name arguments status stream pattern environment lines <<<"$c"
    args=()
    if [ -n "$arguments" ]; then
        IFS=',' read -ra args <<<"$arguments"
    fi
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
    elif [ -n "$lines" ] && [ "$(grep -vc '^QStandardPaths:' "$work/$stream")" -ne "$lines" ]; then
        problem="$stream does not hold $lines line(s)"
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
