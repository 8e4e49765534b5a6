# SPDX-License-Identifier: MIT
# Sourced by the scripts that run the real program on a virtual X server or a headless
# compositor. The caller keeps `work` (a scratch directory) and `pids` (the processes to end
# when it is done).
#
# On a busy machine each of these may take long to come up, so every wait polls for the thing
# awaited itself and gives up only after a generous limit: PYLKO_START_TIMEOUT seconds (60
# unless told), or less when the caller's own deadline, PYLKO_DEADLINE (seconds since the
# epoch), comes sooner. Whatever does not come up ends the test with a FAIL line and its log.

# Seconds left for a start-up wait.
start_limit() {
    local limit=${PYLKO_START_TIMEOUT:-60}
    if [ -n "${PYLKO_DEADLINE:-}" ]; then
        local left=$((PYLKO_DEADLINE - $(date +%s)))
        [ "$left" -ge "$limit" ] || limit=$left
    fi
    echo $((limit > 0 ? limit : 0))
}

# Runs COMMAND every tenth of a second until it succeeds (0) or until SECONDS have passed (1).
# With WATCH set to a process id, gives up at once (2) when that process has ended, since what
# it was to bring up can no longer come.
poll_until() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        if [ -n "${WATCH:-}" ] && ! kill -0 "$WATCH" 2>/dev/null; then
            return 2
        fi
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Whether the bus that the options name (gdbus's --session, or --address ADDRESS) has an owner
# of the name given last.
name_owned() {
    local name=${*: -1}
    gdbus call "${@:1:$#-1}" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$name" | grep -q true
}

# Prints a FAIL line naming what did not come up, why, and the log it left.
start_failed() {
    local what=$1 status=$2 log=$3 seconds=$4
    if [ "$status" -eq 2 ]; then
        echo "FAIL: $what ended before it was ready"
    else
        echo "FAIL: $what was not ready after $seconds s"
    fi
    if [ -s "$log" ]; then
        echo "--- $log:"
        cat "$log"
    fi
}

# Starts Xvfb on a display it picks itself (-displayfd), so that servers started at the same
# moment never race for one display number, and exports DISPLAY. The server writes the number
# once it accepts connections. It never resets (-noreset): by default an X server starts
# afresh whenever its last client leaves, and refuses connections meanwhile, so the window
# manager, starting while a probe for it had just left, could find no display.
start_virtual_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    xvfb=$!
    local limit status=0
    limit=$(start_limit)
    WATCH=$! poll_until "$limit" grep -q '^[0-9][0-9]*$' "$work/display" || status=$?
    if [ "$status" -ne 0 ]; then
        start_failed "the X server (Xvfb)" "$status" "$work/xvfb.log" "$limit"
        return 1
    fi
    export DISPLAY=":$(cat "$work/display")"
}

# The window manager has taken the screen: it names its check window on the root window, once
# it holds the screen's selection and redirects the windows' requests to itself.
managed() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# Starts openbox and waits until it manages the screen, as a desktop's window manager does.
start_window_manager() {
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    local limit status=0
    limit=$(start_limit)
    WATCH=$! poll_until "$limit" managed || status=$?
    if [ "$status" -ne 0 ]; then
        start_failed "the window manager (openbox)" "$status" "$work/openbox.log" "$limit"
        # Whether the display it was given was still there tells its fault from the server's.
        if kill -0 "$xvfb" 2>/dev/null && xprop -root >/dev/null 2>&1; then
            echo "the X server on $DISPLAY was running and took connections"
        else
            echo "FAIL: the X server on $DISPLAY has ended or takes no connections"
            cat "$work/xvfb.log"
        fi
        return 1
    fi
}

# Ends every process the script started.
stop_started() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
