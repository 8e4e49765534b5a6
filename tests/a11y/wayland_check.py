# SPDX-License-Identifier: MIT
"""pylko on Wayland, started as the desktop entry's 2×2 action starts it: the game is running
at once, a move is played over AT-SPI (a move that solves the board ends the game, whose
completion box and results window then come and go), both dialogs open and close, the
compositor showing each window while it is open and no longer once it is closed, and every
window the compositor shows of the program carries the desktop entry's id as its app id, so
that docks group it with its menu entry. Runs inside wayland_session.sh.

    wayland_check.py DESKTOP-ENTRY"""

import json
import os
import subprocess
import sys

import pyatspi

from pylkoatspi import (START_LIMIT, Board, Program, Told, do_action, fail, find, has_state,
                        wait_for)


def desktop_action_arguments(entry, action):
    """The arguments the desktop entry's action gives the program."""
    group = None
    with open(entry, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Action %s]" % action and line.startswith("Exec="):
                words = line[len("Exec="):].split()
                return words[1:]
    raise LookupError("the desktop entry has no action %s" % action)


def app_ids(pid):
    """The app id of each of the program's windows in the compositor's tree, by window."""
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], capture_output=True,
                                     text=True, check=True).stdout)
    found = {}

    def walk(node):
        if node.get("pid") == pid:
            found[node["id"]] = node.get("app_id")
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(tree)
    return found


class Check:
    def __init__(self, wanted_id):
        self.wanted_id = wanted_id
        self.failures = []

    def that(self, name, ok, detail=""):
        if ok:
            print("ok:", name)
        else:
            self.failures.append("%s %s" % (name, detail))
            fail("%s %s" % (name, detail))
        return ok

    def ids(self, program, windows, what):
        ids = app_ids(program.process.pid)
        self.that("the %s has the desktop entry's app id" % what,
                  all(ids.get(w) == self.wanted_id for w in windows), repr(ids))


def button(app, name):
    return wait_for(lambda: find(app, role=pyatspi.ROLE_PUSH_BUTTON, name=name))


def windows_beside(pid, main_window, others):
    """The program's other windows, once the compositor shows the main window and exactly
    `others` more (a set), else None."""
    shown = set(app_ids(pid))
    beside = shown - {main_window}
    return beside if main_window in shown and len(beside) == others else None


def play_a_move(program, check, main_window):
    """Swaps two pieces. A swap that solves the board (now and then on 2×2) ends the game: its
    completion box and then its results window must come and go as the dialogs below do."""
    board = Board(program.app)
    running = wait_for(lambda: len(board.pieces()) == 4 and
                       all(has_state(p, pyatspi.STATE_SENSITIVE)
                           for p in board.pieces().values()))
    if not check.that("the 2×2 action opens on a running 2×2 game", running,
                      sorted(board.pieces())):
        return
    before = {key: board.state(*key)["number"] for key in board.pieces()}
    told = Told(board)
    do_action(board.piece(0, 0), "Press")
    check.that("a press picks a piece",
               wait_for(lambda: told() and board.state(0, 0)["picked"], hopeless=told))
    told = Told(board)
    do_action(board.piece(1, 1), "Press")
    swapped = wait_for(lambda: told() and (board.state(0, 0)["number"],
                                           board.state(1, 1)["number"]) ==
                       (before[(1, 1)], before[(0, 0)]), hopeless=told)
    if not check.that("a second press swaps the two pieces", swapped):
        return
    counts = board.line_counts(2)
    if counts and all(hits == 2 for hits, _ in counts):
        print("the swap solved the board: the game ends")
        pid = program.process.pid
        box = wait_for(lambda: windows_beside(pid, main_window, 1))
        if not check.that("the completion box opens", box, repr(app_ids(pid))):
            return
        check.ids(program, box, "completion box")
        do_action(button(program.app, "OK"), "Press")
        results = wait_for(lambda: (lambda now: now if now and now != box else None)(
            windows_beside(pid, main_window, 1)))
        if not check.that("the results window follows the completion box", results,
                          repr(app_ids(pid))):
            return
        check.ids(program, results, "results window of the game")
        close(program, check, "results window of the game", "戻る：成績を閉じる", main_window)


def close(program, check, what, closer, main_window):
    """Presses the dialog's Back: the program hides it, and the compositor then shows the main
    window alone."""
    back = button(program.app, closer)
    do_action(back, "Press")

    def gone():
        try:
            return not has_state(back, pyatspi.STATE_SHOWING)
        except Exception:  # the window and its button are destroyed: gone all the more
            return True
    check.that("the %s closes" % what, wait_for(gone))
    pid = program.process.pid
    check.that("the compositor no longer shows the %s" % what,
               wait_for(lambda: windows_beside(pid, main_window, 0) is not None),
               repr(app_ids(pid)))


def open_and_close(program, check, what, opener, closer, main_window):
    pid = program.process.pid
    if not check.that("the main window stands alone before the %s opens" % what,
                      windows_beside(pid, main_window, 0) is not None, repr(app_ids(pid))):
        return
    do_action(button(program.app, opener), "Press")
    # A busy machine may take its time: each wait lasts as long as the session allows.
    opened = wait_for(lambda: windows_beside(pid, main_window, 1))
    if not check.that("the %s opens" % what, opened, repr(app_ids(pid))):
        return
    check.ids(program, opened, what)
    close(program, check, what, closer, main_window)


def main():
    entry = sys.argv[1]
    check = Check(os.path.basename(entry)[:-len(".desktop")])
    program = Program(arguments=desktop_action_arguments(entry, "size-2"))
    try:
        windows = wait_for(lambda: app_ids(program.process.pid), timeout=START_LIMIT,
                           hopeless=program.ended)
        if len(windows) != 1:
            return fail("the compositor showed %r of the program, not its main window alone"
                        % windows)
        main_window = next(iter(windows))
        check.ids(program, windows, "main window")
        play_a_move(program, check, main_window)
        open_and_close(program, check, "help window", "説明：遊び方を開く", "戻る：説明を閉じる",
                       main_window)
        open_and_close(program, check, "results window", "成績を開く", "戻る：成績を閉じる",
                       main_window)
    finally:
        program.stop()
    if program.faults():
        print(program.faults())
        check.failures.append("the program reported a fault")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
