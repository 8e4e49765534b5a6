# SPDX-License-Identifier: MIT
"""What a screen reader finds of pylko over AT-SPI: the board is a panel of push-button pieces,
a piece's actions do what the mouse buttons do, and a piece tells its lines' counts."""

import re
import sys

import pyatspi

from pylkoatspi import (Board, Program, do_action, fail, find, find_all, has_state, lines_text,
                        piece_text, swap_text, wait_for)

# One step each: the piece (row, column), the action, what must hold after it (given the
# states before), and the announcement it must make (given the line counts before).
STEPS = [
    ("Press picks", (0, 0), "Press",
     lambda b, s: b.state(0, 0)["picked"] and b.state(0, 0)["number"] == s[(0, 0)]["number"],
     lambda b, c: piece_text(b, 0, 0, "、選択中")),
    ("Press on the picked piece cancels", (0, 0), "Press",
     lambda b, s: not b.state(0, 0)["picked"] and b.state(0, 0)["number"] == s[(0, 0)]["number"],
     lambda b, c: piece_text(b, 0, 0, "、選択解除")),
    ("ShowMenu marks", (1, 1), "ShowMenu",
     lambda b, s: b.state(1, 1)["marked"] and not b.state(1, 1)["picked"],
     lambda b, c: piece_text(b, 1, 1, "、印あり")),
    ("ShowMenu again unmarks", (1, 1), "ShowMenu",
     lambda b, s: not b.state(1, 1)["marked"],
     lambda b, c: piece_text(b, 1, 1, "、印なし")),
    ("Press picks again", (0, 0), "Press",
     lambda b, s: b.state(0, 0)["picked"],
     lambda b, c: piece_text(b, 0, 0, "、選択中")),
    ("ShowMenu while a pick waits changes nothing and says why", (1, 1), "ShowMenu",
     lambda b, s: b.state(0, 0)["picked"] and not b.state(1, 1)["marked"],
     lambda b, c: piece_text(b, 1, 1, "、選択中は印をつけられません")),
    ("Press on another piece exchanges", (1, 1), "Press",
     lambda b, s: (b.state(0, 0)["number"], b.state(1, 1)["number"]) ==
                  (s[(1, 1)]["number"], s[(0, 0)]["number"]) and not b.state(0, 0)["picked"],
     lambda b, c: swap_text(b, c, (0, 0), (1, 1), 3)),
]


class Results:
    def __init__(self):
        self.failed = 0
        self.outcomes = {}

    def check(self, name, ok, detail=""):
        ok = bool(ok)
        self.outcomes[name] = self.outcomes.get(name, True) and ok
        if not ok:
            print("FAIL: " + name, detail)
            self.failed += 1

    def finish(self):
        for name, ok in self.outcomes.items():
            if ok:
                print("ok:", name)
        return 1 if self.failed else 0


def check_tree(app, results):
    board = Board(app)
    results.check("the board is a panel named 盤面",
                  board.panel is not None and board.panel.getRole() == pyatspi.ROLE_PANEL,
                  board.panel and board.panel.getRoleName())
    if board.panel is None:
        return None
    names = [o.name for o in find_all(app)]
    results.check("hidden spare controls are not exposed",
                  not any(re.fullmatch(r"Command\d+|Label\d+", n) for n in names))
    pieces = board.pieces()
    results.check("the 3×3 board shows nine pieces named by row, column and number",
                  sorted(pieces) == [(r, c) for r in range(3) for c in range(3)],
                  sorted(pieces))
    thumbnails = [o for o in find_all(app) if o.name.startswith("履歴")]
    results.check("the history thumbnails are pictures, not windows",
                  len(thumbnails) == 4 and all(o.getRole() == pyatspi.ROLE_IMAGE
                                               for o in thumbnails))
    focused = wait_for(lambda: find(app, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED)))
    results.check("start-up focus is on a size button",
                  focused is not None and "の新しいゲーム" in focused.name,
                  focused and focused.name)
    return board


def check_play(app, board, results):
    size3 = find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="３×３の新しいゲーム")
    do_action(size3, "Press")
    started = wait_for(lambda: all(has_state(p, pyatspi.STATE_SENSITIVE)
                                   for p in board.pieces().values()))
    results.check("a size button's Press starts a game", started)
    if not started:
        return
    for name, (row, column), action, holds, said in STEPS:
        before = {key: board.state(*key) for key in board.pieces()}
        counts_before = board.line_counts(3)
        do_action(board.piece(row, column), action)
        results.check(name, wait_for(lambda: holds(board, before)),
                      board.piece(row, column).name)
        if said is not None:
            expected = said(board, counts_before)
            heard = wait_for(lambda: board.announcement() == expected and expected)
            results.check("the announcer says each change", heard,
                          "%s: expected %r, announcer has %r" % (name, expected,
                                                                  board.announcement()))
    size2 = find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="２×２の新しいゲーム")
    size4 = find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="４×４の新しいゲーム")
    for button, n in ((size4, 4), (size2, 2)):
        do_action(button, "Press")
        shown = wait_for(lambda: sorted(board.pieces()) ==
                         [(r, c) for r in range(n) for c in range(n)])
        results.check("a new %d×%d board shows its %d pieces and no others" % (n, n, n * n),
                      shown, sorted(board.pieces()))
    for (row, column), piece in sorted(board.pieces().items()):
        expected = lines_text(board, row, column)
        results.check("a piece's description gives its lines' counts",
                      piece.description == expected,
                      "%s: %r, expected %r" % (piece.name, piece.description, expected))


def main():
    program = Program()
    results = Results()
    try:
        board = check_tree(program.app, results)
        if board is not None:
            check_play(program.app, board, results)
    finally:
        program.stop()
    faults = program.faults()
    if faults:
        print(faults)
        return fail("the program reported a fault")
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
