"""What Orca says while pylko is played from the keyboard: the rules when the help opens, the
piece the focus reaches, by its row, column and number, with its lines' counts, and every pick,
cancel, mark and exchange. Runs
inside session.sh with PYLKO_WITH_ORCA=1; the keys go to the program's window through the X
server, as a player's would."""

import os
import subprocess
import sys
import unicodedata

from pylkoatspi import Board, Program, fail, lines_text, piece_text, place, wait_for


def swap_text(board, first, second):
    return "%sと%sを入れ替え、%s、%s" % (place(*first), place(*second),
                                      piece_text(board, *second, ""), lines_text(board, *second))


# One step each: what it shows, the keys pressed, and what Orca must say after them, read from
# the board as it stands then. The game is 3×3, so that no exchange but the last can end it.
STEPS = [
    ("start-up focus is said", [], lambda b: ["２×２の新しいゲーム"]),
    ("the help opens with its rules read out", ["Tab", "Tab", "Tab", "space"],
     lambda b: ["２次元版です", "戻る：説明を閉じる"]),
    ("Escape puts the help away", ["Escape"], lambda b: ["説明：遊び方を開く"]),
    ("Shift+Tab goes back to the size buttons", ["shift+Tab", "shift+Tab"],
     lambda b: ["３×３の新しいゲーム"]),
    ("Space starts a game and says so", ["space"], lambda b: ["3×3の新しいゲーム、こまは9個"]),
    ("Tab into the board says the first piece and its lines' counts", ["Tab", "Tab"],
     lambda b: [piece_text(b, 0, 0, ""), lines_text(b, 0, 0)]),
    ("the right arrow says the next piece", ["Right"],
     lambda b: [piece_text(b, 0, 1, ""), lines_text(b, 0, 1)]),
    ("the down arrow says the piece below", ["Down"], lambda b: [piece_text(b, 1, 1, "")]),
    ("Space picks", ["space"], lambda b: [piece_text(b, 1, 1, "、選択中")]),
    ("Space on the picked piece cancels", ["space"], lambda b: [piece_text(b, 1, 1, "、選択解除")]),
    ("the menu key marks", ["Menu"], lambda b: [piece_text(b, 1, 1, "、印あり")]),
    ("Shift+F10 unmarks", ["shift+F10"], lambda b: [piece_text(b, 1, 1, "、印なし")]),
    ("Enter picks", ["Return"], lambda b: [piece_text(b, 1, 1, "、選択中")]),
    ("the left arrow and Space exchange", ["Left", "space"],
     lambda b: [swap_text(b, (1, 1), (1, 0))]),
]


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

    def heard(self, texts):
        lines = self.since_mark()
        return all(any(plain(text) in line for line in lines) for text in texts)


def plain(text):
    """The speech server speaks full-width letters as their plain forms: ２ as 2, ： as :."""
    return unicodedata.normalize("NFKC", text)


def main():
    speech = Speech(os.environ["PYLKO_SPOKEN"])
    if not wait_for(lambda: speech.lines(), timeout=30):
        return fail("Orca said nothing at its start")
    program = Program()
    failed = 0
    try:
        board = Board(program.app)
        for name, keys, said in STEPS:
            if keys:
                speech.mark()
                subprocess.run(["xdotool", "key", "--delay", "100"] + keys, check=True)
            if wait_for(lambda: speech.heard(said(board)), timeout=15):
                print("ok:", name)
                continue
            failed += 1
            try:
                expected = said(board)
            except Exception as error:  # the board is not there to read
                expected = repr(error)
            print("FAIL: %s: expected %r, Orca said %r" % (name, expected, speech.since_mark()))
    finally:
        program.stop()
    faults = program.faults()
    if faults:
        print(faults)
        return fail("the program reported a fault")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
