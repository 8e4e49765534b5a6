# SPDX-License-Identifier: MIT
"""pylko on a slow disk, through a preloaded shim that makes every read of the results file
and every flush in its folder take 2 s: the windows keep answering the screen reader while
the results window reads the file and while Back writes it, and a frame close during the
write loses nothing. "Answering" is timed on the bus: a question to the program waits while
its window's thread is busy."""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True  # the test run leaves the tree as it found it
from pylkoatspi import do_action, fail, find, wait_for
from two_instances_check import Copy, verdict

SLOW_S = 2.0
# Far above a healthy answer on a busy machine, far below a window stuck for the slow disk.
ANSWER_LIMIT_S = 1.0


def longest_answer(copy, seconds):
    """The longest a question to `copy` took over the next `seconds`."""
    component = find(copy.app, role=pyatspi.ROLE_PUSH_BUTTON,
                     name="成績を開く").queryComponent()
    longest = 0.0
    end = time.time() + seconds
    while time.time() < end:
        start = time.time()
        # A round trip to the program's window thread: the place of a control is never
        # answered from the bus's cache.
        component.getExtents(pyatspi.DESKTOP_COORDS)
        longest = max(longest, time.time() - start)
        time.sleep(0.02)
    return longest


def close_by_frame(pid):
    """Asks the results window of `pid` to close, as its frame's close button does."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                            "^Morinta$"], capture_output=True, text=True).stdout.split()
    if not found:
        return False
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x.XOpenDisplay(None)
    # Every window of that title: which of them is the results window's frame the search
    # does not say, and a close of any other one ends nothing.
    for window in found:
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window)
        event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)
    return True


def main():
    shim = sys.argv[1]
    os.environ.update(PYLKO_SLOW_READ_MS=str(int(SLOW_S * 1000)),
                      PYLKO_SLOW_SYNC_MS=str(int(SLOW_S * 1000)), LD_PRELOAD=shim,
                      ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") +
                      ":verify_asan_link_order=0")
    path = os.path.join(os.environ["XDG_DATA_HOME"], "pylko", "pylko.rnk")
    copy = Copy("slow")
    failures = []
    try:
        do_action(copy.button("２×２の新しいゲーム"), "Press")
        if not wait_for(lambda: len(copy.pieces()) == 4) or not copy.solve():
            return fail("the 2×2 game was not solved")
        do_action(copy.button("OK"), "Press")
        # The results window opens and reads the file, which takes 2 s.
        waited = longest_answer(copy, SLOW_S + 0.5)
        if waited > ANSWER_LIMIT_S:
            failures.append("the program did not answer for %.1f s while the file was read"
                            % waited)
        box = wait_for(lambda: find(copy.app, role=pyatspi.ROLE_TEXT, name="名前"))
        if box is None:
            return fail("the results window did not offer the name box")
        box.queryEditableText().setTextContents("slowpoke")
        if not wait_for(lambda: box.queryText().getText(0, -1) == "slowpoke"):
            return fail("the name box does not hold the name")
        # Back reads the file again and flushes it: 4 s at the disk. The frame is closed
        # half-way through.
        do_action(copy.button("戻る：成績を閉じる"), "Press")
        time.sleep(SLOW_S / 2)
        if not close_by_frame(copy.process.pid):
            failures.append("the results window was not found on the display")
        waited = longest_answer(copy, SLOW_S * 2)
        if waited > ANSWER_LIMIT_S:
            failures.append("the program did not answer for %.1f s while the file was written"
                            % waited)
        if not wait_for(lambda: find(copy.app, role=pyatspi.ROLE_TEXT, name="名前") is None,
                        timeout=20):
            failures.append("the results window did not close once the entry was stored")
        with open(path, "rb") as f:
            if b"slowpoke" not in f.read():
                failures.append("the entry was lost")
    finally:
        copy.stop()
    return verdict([copy], failures, "the program answered throughout the slow disk's read and "
                   "flush, and the entry closed by the frame was stored")


if __name__ == "__main__":
    sys.exit(main())
