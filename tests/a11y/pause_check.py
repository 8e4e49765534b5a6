# SPDX-License-Identifier: MIT
"""The pause in the real program: started with --size 3, P covers the board so that no number
can be read, on the screen (every row of a piece's middle is of one colour) or over AT-SPI
(the pieces' names and descriptions, the counts, the history), tells the screen reader, and
holds the clock's text for three seconds; the Pause key resumes it with the time going on from
where it stopped, and a press on a paused piece resumes too. The keys go to the window through
the X server, as a player's would. Runs inside session.sh."""

import re
import subprocess
import sys
import time

import gi
import pyatspi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402

from pylkoatspi import (COUNT_ROLES, Board, Program, Results, clock_seconds, do_action, fail, find_all,  # noqa: E402
                        wait_for)

PAUSED_PIECE = re.compile(r"^\d行\d列のこま、一時停止中$")
PAUSED_SAID = re.compile(r"^一時停止、経過時間 .*。P キーか盤面のこまで再開$")
DIGIT = re.compile(r"\d")


def rows_of_one_colour(piece):
    """True when every row of the middle half of the piece, as the screen shows it, is of one
    colour: a number drawn there never is."""
    x, y, w, h = piece.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    shot = Gdk.pixbuf_get_from_window(Gdk.get_default_root_window(), x + w // 4, y + h // 4,
                                      w // 2, h // 2)
    if shot is None:
        return None
    pixels, stride, channels = shot.get_pixels(), shot.get_rowstride(), shot.get_n_channels()
    for row in range(shot.get_height()):
        line = pixels[row * stride:row * stride + shot.get_width() * channels]
        colours = {bytes(line[i:i + 3]) for i in range(0, len(line), channels)}
        if len(colours) > 1:
            return False
    return True


def numbers_over_atspi(board, app):
    """What of the board a screen reader could read as a number: the pieces' names and
    descriptions without their places, the count labels, the history's descriptions."""
    found = []
    for piece in find_all(board.panel, pyatspi.ROLE_PUSH_BUTTON):
        text = piece.name.split("のこま")[-1] + " " + piece.description
        if DIGIT.search(text):
            found.append(piece.name + " / " + piece.description)
    for label in find_all(board.panel):
        if label.getRole() in COUNT_ROLES and DIGIT.search(label.name.split(" ")[-1]):
            found.append(label.name)
    for picture in find_all(app, pyatspi.ROLE_IMAGE):
        if picture.description:
            found.append(picture.name + " / " + picture.description)
    return found


def paused_pieces(board):
    pieces = find_all(board.panel, pyatspi.ROLE_PUSH_BUTTON)
    return len(pieces) == 9 and all(PAUSED_PIECE.match(p.name) for p in pieces)


def key(name, window):
    subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", name], check=True)


def main():
    program = Program(arguments=["--size", "3"])
    results = Results()
    try:
        app = program.app
        board = Board(app)
        results.check("the game of --size 3 is on the board",
                      wait_for(lambda: len(board.pieces()) == 9), board.pieces())
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                 str(program.process.pid)], capture_output=True,
                                text=True).stdout.split()[0]
        results.check("a piece's number shows on the screen",
                      wait_for(lambda: not all(rows_of_one_colour(p)
                                               for p in board.pieces().values())))
        # Two moves' worth of history, so that the history has boards to cover.
        pieces = board.pieces()
        for cell in ((0, 0), (0, 1), (1, 0), (1, 1)):
            do_action(pieces[cell], "Press")
        wait_for(lambda: any(p.description for p in find_all(app, pyatspi.ROLE_IMAGE)))
        wait_for(lambda: clock_seconds(app)[0] >= 1)

        key("p", window)
        results.check("P tells the screen reader of the pause",
                      wait_for(lambda: PAUSED_SAID.match(board.announcement() or "")),
                      board.announcement())
        results.check("the paused pieces say no number",
                      wait_for(lambda: paused_pieces(board)),
                      [p.name for p in find_all(board.panel, pyatspi.ROLE_PUSH_BUTTON)])
        results.check("no number can be read over AT-SPI",
                      wait_for(lambda: not numbers_over_atspi(board, app)),
                      numbers_over_atspi(board, app))
        panel = board.panel
        results.check("no number shows on the screen",
                      wait_for(lambda: all(rows_of_one_colour(p) for p in
                                           find_all(panel, pyatspi.ROLE_PUSH_BUTTON))))
        stopped_at, shown = clock_seconds(app)
        # The clock's text is read over three seconds: it must not move at all.
        seen = set()
        end = time.time() + 3
        while time.time() < end:
            seen.add(clock_seconds(app)[1])
            time.sleep(0.1)
        results.check("the paused clock stands still for three seconds", seen == {shown}, seen)

        key("Pause", window)
        results.check("the Pause key resumes, and says so",
                      wait_for(lambda: board.announcement() == "再開"), board.announcement())
        results.check("the resumed pieces show their numbers again",
                      wait_for(lambda: len(board.pieces()) == 9))
        next_seconds = wait_for(lambda: clock_seconds(app)[0] != stopped_at and
                                clock_seconds(app)[0])
        results.check("the time goes on from where it stopped", next_seconds == stopped_at + 1,
                      "paused at %d s, then %r" % (stopped_at, next_seconds))

        key("p", window)
        wait_for(lambda: paused_pieces(board))
        piece = find_all(board.panel, pyatspi.ROLE_PUSH_BUTTON)[4]
        do_action(piece, "Press")
        results.check("a press on a paused piece resumes the game, and only resumes",
                      wait_for(lambda: board.announcement() == "再開" and
                               len(board.pieces()) == 9 and
                               not any(board.state(r, c)["picked"] for r, c in board.pieces())),
                      board.announcement())
    finally:
        program.stop()
    return results.verdict(program)


if __name__ == "__main__":
    sys.exit(main())
