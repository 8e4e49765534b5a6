# Sourced by the scripts that run the real program on a virtual X server. The caller keeps
# `work` (a scratch directory) and `pids` (the processes to end when it is done).

# Starts Xvfb on a display it picks itself (-displayfd), so that servers started at the same
# moment never race for one display number, and exports DISPLAY. Fails, with the server's log,
# when it does not come up within `timeout` seconds.
start_virtual_display() {
    local timeout=${1:-60}
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq $((timeout * 10))); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        cat "$work/xvfb.log"
        return 1
    fi
    export DISPLAY=":$(cat "$work/display")"
}

# Starts openbox and waits until it manages the screen, as a desktop's window manager does.
start_window_manager() {
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    cat "$work/openbox.log"
    return 1
}

# Ends every process the script started.
stop_started() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
