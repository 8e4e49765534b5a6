# SPDX-License-Identifier: MIT
# Sourced by the checks that start the program under a window manager and wait for its window.
# The caller defines `program_window` (prints the window's id, or fails while there is none)
# and keeps `app` (the program's process) and `home` (whose program.log holds its output).

# Waits for the program's window and prints its id. A busy machine may take long to start the
# program, so it waits as long as the program runs, up to PYLKO_START_TIMEOUT seconds (60
# unless told); a program that ends first, or shows no window in time, ends the check with a
# FAIL line and the program's output.
await_program_window() {
    local limit=${PYLKO_START_TIMEOUT:-60}
    local end=$((SECONDS + limit))
    local window problem
    until window=$(program_window); do
        problem=
        kill -0 "$app" 2>/dev/null || problem="the program ended before it showed a window"
        [ "$SECONDS" -lt "$end" ] || problem="the program showed no window within $limit s"
        if [ -n "$problem" ]; then
            echo "FAIL: $problem" >&2
            cat "$home/program.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "$window"
}
