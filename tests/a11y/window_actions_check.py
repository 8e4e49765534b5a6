# SPDX-License-Identifier: MIT
"""The main, help and results windows cannot be resized, so none of them offers to maximize,
and each keeps its minimize and close: in what the window manager (openbox) allows of the
window (_NET_WM_ALLOWED_ACTIONS) and in what the program asks of it (_MOTIF_WM_HINTS, which
also tells window managers that would not look at the fixed size). The dialogs are opened
and closed over AT-SPI. Runs inside session.sh, which starts openbox."""

import re
import subprocess
import sys

import pyatspi

from pylkoatspi import Program, do_action, fail, find, wait_for

MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS, MWM_ALL = 0x1, 0x2, 0x1
MWM_FUNC = {"minimize": 0x8, "maximize": 0x10, "close": 0x20}
MWM_DECOR = {"minimize": 0x20, "maximize": 0x40}


def xprop(*args):
    return subprocess.run(["xprop", *args], capture_output=True, text=True).stdout


def windows_of(pid):
    ids = re.findall(r"0x[0-9a-f]+", xprop("-root", "_NET_CLIENT_LIST"))
    return {w for w in ids if xprop("-id", w, "_NET_WM_PID").strip().endswith("= %d" % pid)}


def allowed_actions(window):
    return set(re.findall(r"_NET_WM_ACTION_\w+", xprop("-id", window, "_NET_WM_ALLOWED_ACTIONS")))


def motif_offers(window):
    """What the program's Motif hints leave the window manager to offer, as functions and as
    title-bar buttons; a hint the program does not give leaves everything."""
    values = [int(v, 16) for v in re.findall(r"0x[0-9a-f]+",
                                             xprop("-id", window, "_MOTIF_WM_HINTS"))]
    flags, functions, decorations = values[:3] if len(values) >= 3 else (0, 0, 0)

    def offered(present, field, bits):
        # With the "all" bit, the bits listed are the ones taken away.
        return {name for name, bit in bits.items()
                if not present or bool(field & bit) != bool(field & MWM_ALL)}
    return (offered(flags & MWM_HINTS_FUNCTIONS, functions, MWM_FUNC),
            offered(flags & MWM_HINTS_DECORATIONS, decorations, MWM_DECOR))


def check_window(name, window):
    # Managed once the window manager has said what it allows.
    actions = wait_for(lambda: allowed_actions(window) if "_NET_WM_ACTION_CLOSE" in
                       allowed_actions(window) else None, timeout=10)
    if actions is None:
        return ["%s: the window manager allows no actions of it" % name]
    faults = []
    maximize = sorted(a for a in actions if a.startswith("_NET_WM_ACTION_MAXIMIZE"))
    if maximize:
        faults.append("%s: the window manager offers %s" % (name, ", ".join(maximize)))
    for kept in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"):
        if kept not in actions:
            faults.append("%s: the window manager does not offer %s" % (name, kept))
    functions, buttons = motif_offers(window)
    hints = xprop("-id", window, "_MOTIF_WM_HINTS").strip()
    if "maximize" in functions | buttons:
        faults.append("%s: the program's Motif hints offer maximizing: %s" % (name, hints))
    if functions & {"minimize", "close"} != {"minimize", "close"} or "minimize" not in buttons:
        faults.append("%s: the program's Motif hints take minimize or close away: %s"
                      % (name, hints))
    if not faults:
        print("ok: the %s offers minimize and close and no maximize" % name)
    return faults


def button(app, name):
    return wait_for(lambda: find(app, role=pyatspi.ROLE_PUSH_BUTTON, name=name), timeout=10)


def check_dialog(program, name, opener, closer, known):
    do_action(button(program.app, opener), "Press")
    opened = wait_for(lambda: windows_of(program.process.pid) - known, timeout=10)
    if not opened:
        return ["the %s did not open" % name]
    faults = []
    for window in opened:
        faults += check_window(name, window)
    do_action(button(program.app, closer), "Press")
    if not wait_for(lambda: windows_of(program.process.pid) == known, timeout=10):
        faults.append("the %s did not close" % name)
    return faults


def main():
    program = Program()
    faults = []
    try:
        main_windows = wait_for(lambda: windows_of(program.process.pid), timeout=20)
        if not main_windows:
            return fail("the window manager never took on the main window")
        for window in main_windows:
            faults += check_window("main window", window)
        faults += check_dialog(program, "help window", "説明：遊び方を開く", "戻る：説明を閉じる",
                               main_windows)
        faults += check_dialog(program, "results window", "成績を開く", "戻る：成績を閉じる",
                               main_windows)
    finally:
        program.stop()
    if program.faults():
        print(program.faults())
        faults.append("the program reported a fault")
    for fault in faults:
        fail(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
