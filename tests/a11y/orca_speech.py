# SPDX-License-Identifier: MIT
"""What Orca says while pylko is played from the keyboard: the rules when the help opens, the
piece the focus reaches, by its row, column and number, with its lines' counts, every pick,
cancel, mark and exchange, the end of a game, and the results window asking for a name. Runs
inside session.sh with PYLKO_WITH_ORCA=1; the keys go to the program's window through the X
server, as a player's would."""

import itertools
import os
import subprocess
import sys
import unicodedata

import pyatspi

from pylkoatspi import (START_LIMIT, WAIT_LIMIT, Board, Orca, Program, Told, fail, find, has_state,
                        lines_text, piece_text, place, swap_text, verdict, wait_for)


# One step each: what it shows, the keys pressed, and what Orca must say after them, read from
# the board as it stands then and the line counts before the keys. The game is 3×3: its one
# exchange ends it only on a board dealt exactly that exchange away from solved.
STEPS = [
    ("Orca starts and says the focus it finds", [], lambda b, c: ["２×２の新しいゲーム"]),
    ("the help opens with its rules read out", ["Tab", "Tab", "Tab", "space"],
     lambda b, c: ["２次元版です", "戻る：説明を閉じる"]),
    ("Escape puts the help away", ["Escape"], lambda b, c: ["説明：遊び方を開く"]),
    ("Shift+Tab goes back to the size buttons", ["shift+Tab", "shift+Tab"],
     lambda b, c: ["３×３の新しいゲーム"]),
    ("Space starts a game and says so", ["space"], lambda b, c: ["3×3の新しいゲーム、こまは9個"]),
    ("Tab into the board says the first piece and its lines' counts", ["Tab", "Tab"],
     lambda b, c: [piece_text(b, 0, 0, ""), lines_text(b, 0, 0)]),
    ("the right arrow says the next piece", ["Right"],
     lambda b, c: [piece_text(b, 0, 1, ""), lines_text(b, 0, 1)]),
    ("the down arrow says the piece below", ["Down"], lambda b, c: [piece_text(b, 1, 1, "")]),
    ("Space picks", ["space"], lambda b, c: [piece_text(b, 1, 1, "、選択中")]),
    ("Space on the picked piece cancels", ["space"], lambda b, c: [piece_text(b, 1, 1, "、選択解除")]),
    ("the menu key marks", ["Menu"], lambda b, c: [piece_text(b, 1, 1, "、印あり")]),
    ("Shift+F10 unmarks", ["shift+F10"], lambda b, c: [piece_text(b, 1, 1, "、印なし")]),
    ("Enter picks", ["Return"], lambda b, c: [piece_text(b, 1, 1, "、選択中")]),
    ("the left arrow and Space exchange", ["Left", "space"],
     lambda b, c: [swap_text(b, c, (1, 1), (1, 0), 3)]),
    ("Shift+Tab out of the board, back to the first size button, and Space start a 2×2 game",
     ["shift+Tab"] * 3 + ["space"], lambda b, c: ["2×2の新しいゲーム、こまは4個"]),
]

# After the 2×2 board is solved (see solve()): the message box, and the results window with its
# name box.
ENDING = [
    ("the end of the game is told", [], lambda b, c: ["完成です。おめでとう！"]),
    ("Enter on OK opens the results, which ask for the name", ["Return"],
     lambda b, c: ["名前を入力してください。２×２の1位"]),
    ("a typed name and Enter go back to the main window, to the size button just played",
     ["type:Taro", "Return"], lambda b, c: ["課題学習", "２×２の新しいゲーム"]),
]


def press(keys, app=None, speech=None):
    """Keys as xdotool names them. "type:TEXT" types TEXT into the focused text box, then waits
    until the box holds it and Orca has echoed its last letter: the next key must not overtake
    the echo, which would cut off what Orca says of that key. (Orca may drop the echo of a
    letter when the next one comes quickly, never that of the last.)"""
    for key in keys:
        if key.startswith("type:"):
            text = key[5:]
            subprocess.run(["xdotool", "type", "--delay", "100", text], check=True)
            if app is not None and not wait_for(lambda: focused_text(app) == text):
                print("FAIL: the focused text box holds what was typed: expected %r, it holds %r"
                      % (text, focused_text(app)))
            if speech is not None and not wait_for(lambda: speech.echoed(text[-1])):
                print("FAIL: Orca echoes the last letter typed: expected %r, Orca said %r"
                      % (text[-1], speech.since_mark()))
        else:
            subprocess.run(["xdotool", "key", key], check=True)


def focused_text(app):
    box = find(app, role=pyatspi.ROLE_TEXT, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED))
    return box.queryText().getText(0, -1) if box is not None else None


def run_steps(steps, board, speech):
    """The number of steps that failed."""
    failed = 0
    for name, keys, said in steps:
        counts_before = board.line_counts(3)
        told = Told(board)
        if keys:
            speech.mark()
            press(keys, board.app, speech)

        def told_otherwise():
            """The program has told something that none of the texts awaited is: Orca, which
            says what the program tells, will not say them."""
            note = plain(board.announcement() or "")
            return told() and not any(plain(text) in note for text in said(board, counts_before))
        # A step without keys waits for what Orca says of its own accord: at its start, first.
        limit = WAIT_LIMIT if keys else START_LIMIT
        if wait_for(lambda: speech.heard(said(board, counts_before)), timeout=limit,
                    hopeless=told_otherwise):
            print("ok:", name)
            continue
        failed += 1
        try:
            expected = said(board, counts_before)
        except Exception as error:  # the board is not there to read
            expected = repr(error)
        print("FAIL: %s: expected %r, Orca said %r" % (name, expected, speech.since_mark()))
    return failed


def lines(n):
    """The cells of each row, then of each column."""
    return ([[r * n + c for c in range(n)] for r in range(n)] +
            [[r * n + c for r in range(n)] for c in range(n)])


def counts(hidden, shown, n):
    """Each line's hits and blows, by the rules the help tells."""
    result = []
    for cells in lines(n):
        hits = sum(hidden[k] == shown[k] for k in cells)
        blows = sum(hidden[k] != shown[k] and hidden[k] in [shown[m] for m in cells if m != k]
                    for k in cells)
        result.append((hits, blows))
    return result


def reading(board, n):
    """The numbers shown, cell by cell, and the counts shown, line by line."""
    shown = tuple(board.state(r, c)["number"] for r in range(n) for c in range(n))
    names = ["%d行目" % (i + 1) for i in range(n)] + ["%d列目" % (i + 1) for i in range(n)]
    return shown, [(int(board.count(line, "ヒット")), int(board.count(line, "ブロー")))
                   for line in names]


def arrows(start, end, n):
    (r0, c0), (r1, c1) = divmod(start, n), divmod(end, n)
    return (["Down"] * (r1 - r0) + ["Up"] * (r0 - r1) + ["Right"] * (c1 - c0) +
            ["Left"] * (c0 - c1))


def solve(board, speech, n=2):
    """Plays the board to its end as a player would: from every reading of the counts so far,
    an arrangement they allow, and an exchange that puts one more of its numbers in place.
    Starts with the focus on the first size button; false when an exchange is not told."""
    press(["Tab"] * 3)
    # The board is one Tab stop: Tab comes to the piece last focused there.
    focused = wait_for(lambda: next(([r * n + c] for (r, c), piece in board.pieces().items()
                                     if has_state(piece, pyatspi.STATE_FOCUSED)), None))
    if not focused:
        print("FAIL: Tab from the size buttons comes to a piece")
        return False
    focus = focused[0]
    seen = []
    for _ in range(n * n * 2):
        shown, shown_counts = reading(board, n)
        seen.append((shown, shown_counts))
        hidden = next(p for p in itertools.permutations(range(1, n * n + 1))
                      if all(counts(p, s, n) == c for s, c in seen))
        first = next(k for k in range(n * n) if shown[k] != hidden[k])
        second = shown.index(hidden[first])
        speech.mark()
        earlier = board.announcement()
        press(arrows(focus, first, n) + ["space"] + arrows(first, second, n) + ["space"])
        focus = second
        places = (divmod(first, n), divmod(second, n))
        told = "%sと%sを入れ替え" % (place(*places[0]), place(*places[1]))

        def other_exchange_told():
            """The program has told an exchange since the keys, but not this one (the pick
            before it tells no exchange at all)."""
            note = board.announcement() or ""
            return note != earlier and "を入れ替え" in note and not note.startswith(told)
        if not wait_for(lambda: speech.heard([told]), hopeless=other_exchange_told):
            print("FAIL: an exchange is told: expected %r, Orca said %r" %
                  (told, speech.since_mark()))
            return False
        # The exchange is told once the board shows it, its counts included: all hits there
        # mean the game is over, and only then is its end to be told.
        if all(hits == n for hits, _ in reading(board, n)[1]):
            if wait_for(lambda: speech.heard(["完成です"])):
                print("ok: the 2×2 board is solved by keyboard")
                return True
            print("FAIL: the solved board's end is told: Orca said %r" % speech.since_mark())
            return False
    print("FAIL: the 2×2 board is not solved")
    return False


class Speech:
    """What the session's speech server was given to say, a line each, from a mark on."""

    def __init__(self, path):
        self.path = path
        self.start = 0

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as spoken:
            return [plain(line) for line in spoken.read().splitlines()]

    def mark(self):
        self.start = len(self.lines())

    def since_mark(self):
        return self.lines()[self.start:]

    def echoed(self, letter):
        """Whether Orca has echoed a typed letter since the mark: a line of that letter alone."""
        return any(line.strip() == letter for line in self.since_mark())

    def heard(self, texts):
        lines = self.since_mark()
        return all(any(plain(text) in line for line in lines) for text in texts)


def plain(text):
    """The speech server speaks full-width letters as their plain forms: ２ as 2, ： as :."""
    return unicodedata.normalize("NFKC", text)


def main():
    speech = Speech(os.environ["PYLKO_SPOKEN"])
    program = Program()
    # Orca comes to the program's window as a player's screen reader does when the window is
    # already open: it reads the focus it finds.
    focused = lambda: find(program.app, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED))
    if not wait_for(focused):
        program.stop()
        return fail("the program's window has no focus")
    orca = Orca()
    try:
        board = Board(program.app)
        failed = run_steps(STEPS, board, speech)
        if solve(board, speech):
            failed += run_steps(ENDING, board, speech)
        else:
            failed += 1
    finally:
        orca.stop()
        program.stop()
    return verdict(program, 1 if failed else 0)


if __name__ == "__main__":
    sys.exit(main())
