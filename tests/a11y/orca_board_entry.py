# SPDX-License-Identifier: MIT
"""What Orca says when the focus comes into the board, in the language named on the command
line ("ja" or "en"): the piece, its row's and its column's counts, each once, and none of the
count labels, which the pieces' descriptions already read. The program starts on a 3×3 game
(--size 3), with the focus on the board; Shift+Tab leaves it, Tab comes back into it, and the
arrows move inside it (an arrow at the edge says which edge). Runs inside session.sh with
PYLKO_WITH_ORCA=1; the keys go to the window through the X server."""

import os
import re
import subprocess
import sys

import pyatspi

from pylkoatspi import (WAIT_LIMIT, Orca, Program, Results, fail, find, find_all, has_state,
                        use_language, wait_for)
from orca_speech import Speech, plain

# What a piece says in each language, and the names of its count labels.
TEXTS = {
    "ja": {"board": "盤面",
           "piece": re.compile(r"^\d行\d列のこま \d+$"), "count": re.compile(r"の(ヒット|ブロー) "),
           "edge": "左端です"},
    "en": {"board": "Board",
           "piece": re.compile(r"^Row \d, column \d: \d+$"),
           "count": re.compile(r"^(Hits|Blows) in (row|column) \d: "), "edge": "Left edge"},
}


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def focused(app):
    return find(app, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED))


def main():
    language = sys.argv[1]
    texts = TEXTS[language]
    use_language(language)
    speech = Speech(os.environ["PYLKO_SPOKEN"])
    program = Program(arguments=["--size", "3"])
    results = Results()
    app = program.app
    start = wait_for(lambda: focused(app))
    if start is None or not texts["piece"].match(start.name):
        program.stop()
        return fail("the program did not open with the focus on a piece: %r" %
                    (start.name if start else None))
    orca = Orca()
    try:
        board = find(app, name=texts["board"])
        labels = [label.name for label in find_all(board) if texts["count"].search(label.name)]
        # Orca has started once it reads the focus it finds.
        wait_for(lambda: speech.heard([start.name]), timeout=60)
        key("shift+Tab")
        wait_for(lambda: focused(app) is not None and focused(app).name != start.name)
        speech.mark()
        key("Tab")
        piece = wait_for(lambda: texts["piece"].match(focused(app).name) and focused(app))
        results.check("Tab comes back into the board on the piece it left", piece and
                      piece.name == start.name, piece.name if piece else None)
        said = wait_for(lambda: speech.heard([start.name, start.description]) and
                        speech.since_mark(), timeout=WAIT_LIMIT)
        said = speech.since_mark()
        results.check("Orca reads the piece and its counts", speech.heard(
            [start.name, start.description]), said)
        text = " ".join(said)
        results.check("Orca reads the piece once", text.count(plain(start.name)) == 1, said)
        results.check("Orca reads its counts once",
                      text.count(plain(start.description)) == 1, said)
        read_labels = [name for name in labels if plain(name) in text]
        results.check("Orca reads none of the count labels", not read_labels, said)
        speech.mark()
        key("Left")
        results.check("an arrow at the edge says which edge",
                      wait_for(lambda: speech.heard([texts["edge"]])), speech.since_mark())
    finally:
        orca.stop()
        program.stop()
    return results.verdict(program)


if __name__ == "__main__":
    sys.exit(main())
