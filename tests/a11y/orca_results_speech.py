# SPDX-License-Identifier: MIT
"""What Orca says of its own accord when the results window opens, in the language that
PYLKO_LANGUAGE names (ja or en), each text once: after a 2×2 game that does not enter the
table (the results file holds fifteen unbeatable games, one by a player of three names), the
window's name, the game's line and what the window describes; then Reset, whose announcement
is said once as its words alone; then, Back having stored the cleared table, after a game
that enters, the name prompt and the rank; then, opened from the main window's button, the
table holding that game. The texts are read from the window as the bus shows it. The games are played
over AT-SPI; the keys that Orca hears go to the program's window through the X server. Runs
inside session.sh with PYLKO_WITH_ORCA=1."""

import os
import re
import sys

import pyatspi

from atspi_check import write_unbeatable_results
from orca_help_speech import squeeze, times
from orca_speech import Speech, plain, press
from pylkoatspi import (START_LIMIT, Orca, Program, Results, do_action, fail, find, find_all,
                        has_state, use_language, wait_for)

LANGUAGES = {
    "ja": {
        "first button": "２×２の新しいゲーム",
        "window": "Morinta 成績",
        "scores button": "成績を開く",
        "back": "戻る：成績を閉じる",
        "reset": "初期化：成績をすべて消す",
    },
    "en": {
        "first button": "New 2×2 game",
        "window": "Morinta Scores",
        "scores button": "Open the scores",
        "back": "Back: close the scores",
        "reset": "Reset: clear all scores",
    },
}

# A piece's name holds its row, its column and its number, in that order, in either language.
PIECE = re.compile(r"^\D*(\d)\D+(\d)\D+(\d+)")
CLOCK = re.compile(r"(\d+):(\d\d):(\d\d)")
TEXT_ROLES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_PARAGRAPH)


def pieces(app):
    found = {}
    for obj in find_all(app, pyatspi.ROLE_PUSH_BUTTON):
        match = PIECE.match(obj.name)
        if match and has_state(obj, pyatspi.STATE_SHOWING):
            found[(int(match[1]) - 1) * 2 + int(match[2]) - 1] = obj
    return found


def numbers(app):
    board = pieces(app)
    return [int(PIECE.match(board[cell].name)[3]) for cell in sorted(board)]


def clock_seconds(app):
    label = find(app, role=pyatspi.ROLE_LABEL, predicate=lambda o: CLOCK.search(o.name))
    hours, minutes, seconds = (int(x) for x in CLOCK.search(label.name).groups())
    return hours * 3600 + minutes * 60 + seconds


def heap_swaps(n):
    """The exchanges that take n cells through every order, one exchange each (Heap's way)."""
    swaps, counters, i = [], [0] * n, 1
    while i < n:
        if counters[i] < i:
            swaps.append((0, i) if i % 2 == 0 else (counters[i], i))
            counters[i] += 1
            i = 1
        else:
            counters[i] = 0
            i += 1
    return swaps


def ok_button(app):
    return find(app, role=pyatspi.ROLE_PUSH_BUTTON,
                predicate=lambda o: o.name.replace("&", "") == "OK")


def play_2x2(app, names):
    """Starts a 2×2 game and exchanges its pieces through every order until it is solved, two
    seconds at least after its start: the board may need one exchange, and a game of one move
    in one second would tie the table's games, above which it enters. True once the completion
    box stands."""
    size2 = find(app, role=pyatspi.ROLE_PUSH_BUTTON, name=names["first button"])
    do_action(size2, "Press")
    if not wait_for(lambda: len(pieces(app)) == 4 and all(
            has_state(p, pyatspi.STATE_SENSITIVE) for p in pieces(app).values())):
        return False
    if not wait_for(lambda: clock_seconds(app) >= 2):
        return False
    for first, second in heap_swaps(4):
        before = numbers(app)
        expected = list(before)
        expected[first], expected[second] = expected[second], expected[first]
        do_action(pieces(app)[first], "Press")
        do_action(pieces(app)[second], "Press")
        if not wait_for(lambda: ok_button(app) or numbers(app) == expected):
            return False
        if ok_button(app):
            return True
    return False


def press_ok(app, speech):
    """Enter on the completion box's OK, once the box has the focus, as a player does: the mark
    is set before it."""
    ok = wait_for(lambda: ok_button(app))
    if ok is None or not wait_for(lambda: has_state(ok, pyatspi.STATE_FOCUSED) and
                                  speech.heard([ok.name.replace("&", "")])):
        return False
    speech.mark()
    press(["Return"])
    return True


def open_results(app, names, speech, focus_name):
    """OK on the completion box: the results window, once Orca has said where the focus is."""
    if not press_ok(app, speech):
        return None
    if not wait_for(lambda: speech.heard([focus_name])):
        return None
    return find(app, role=pyatspi.ROLE_DIALOG, name=names["window"])


def said_until(speech, keys, end):
    """What Orca said since the mark, up to where the keys take the focus to `end`."""
    press(keys)
    if not wait_for(lambda: speech.heard([end])):
        return None
    said = "\n".join(speech.since_mark())
    return said[:said.rindex(plain(end))]


def check_opening(results, speech, window, end):
    """What Orca read of the window as it opened, up to where Tab takes the focus to `end`:
    each text once. False when Tab does not take it there."""
    said = said_until(speech, ["Tab"], end)
    results.check("Tab goes to %s" % end, said is not None, speech.since_mark())
    if said is None:
        return False
    check_once(results, said, window)
    return True


def check_once(results, said, window):
    """The window's name and its description once each, and every other text it shows as
    often as the description holds it: read on its own besides, a text would be heard twice.
    A text that the description does not hold is heard at most once."""
    check = [("the window's name", window.name, 1), ("the description", window.description, 1)]
    for obj in find_all(window):
        if (obj.getRole() in TEXT_ROLES + (pyatspi.ROLE_HEADING,) and
                has_state(obj, pyatspi.STATE_SHOWING)):
            # A line at a time: a label of two lines is said as two sentences. A rank's one
            # digit stands in too many other texts to be counted.
            check += [("the text %r" % line, line, squeeze(window.description).count(
                squeeze(line))) for line in obj.name.split("\n") if len(squeeze(line)) > 1]
    seen = set()
    for what, text, expected in check:
        if text in seen:
            continue
        seen.add(text)
        heard = times(said, text)
        results.check("%s is said %s" % (what, "%d times" % expected if expected else
                                         "at most once"),
                      heard == expected or (expected == 0 and heard <= 1),
                      "%r is said %d times in %r" % (text, heard, said))


def check_not_entered(app, names, speech, results):
    """(a) the results after a game that does not enter; (c) Reset. True once Back has gone."""
    window = open_results(app, names, speech, names["back"])
    if window is None:
        results.check("the results window opens with the focus on Back", False,
                      speech.since_mark())
        return False
    # The line of the game left out, in two sentences, stands where the name box would.
    line = find(window, predicate=lambda o: o.getRole() in TEXT_ROLES and "\n" in o.name and
                squeeze(o.name.split("\n")[0]) in squeeze(window.description))
    results.check("the window shows the game's line that it describes", line is not None,
                  window.description)
    if not check_opening(results, speech, window, names["reset"]):
        return False
    speech.mark()
    press(["space"])
    note = wait_for(lambda: find(window, role=pyatspi.ROLE_NOTIFICATION,
                                 predicate=lambda o: o.name))
    announced = note.name if note else ""
    # Orca may give the speech server each sentence of it on a line of its own.
    said = lambda: "\n".join(speech.since_mark())
    heard = wait_for(lambda: announced and squeeze(announced) in squeeze(said()))
    results.check("Reset is told", heard, speech.since_mark())
    first = plain(announced).split(".")[0].split("。")[0]
    starts = [line.strip() for line in speech.since_mark() if first in line]
    results.check("Reset's announcement is said once as its words alone",
                  times(said(), announced) == 1 and len(starts) == 1 and
                  starts[0].startswith(first), speech.since_mark())
    # Read before the message, the window would be heard again, all that it describes.
    results.check("Reset's announcement comes without the window read again",
                  times(said(), window.name) == 0, speech.since_mark())
    do_action(find(window, role=pyatspi.ROLE_PUSH_BUTTON, name=names["back"]), "Press")
    return bool(wait_for(lambda: find(app, role=pyatspi.ROLE_DIALOG, name=names["window"])
                         is None))


def check_entered(app, names, speech, results):
    """(b) the results after a game that enters: the prompt and the rank."""
    box = lambda: find(app, role=pyatspi.ROLE_TEXT,
                       predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED))
    if not press_ok(app, speech):
        results.check("the completion box opens with the focus on OK", False, speech.since_mark())
        return
    name_box = wait_for(box)
    window = find(app, role=pyatspi.ROLE_DIALOG, name=names["window"])
    if name_box is None or window is None:
        results.check("the results window opens with the focus in the name box", False)
        return
    if not wait_for(lambda: speech.heard([name_box.name])):
        results.check("Orca says the name box", False, speech.since_mark())
        return
    if not check_opening(results, speech, window, names["back"]):
        return
    # The description is the prompt as said and the row that the game entered.
    speech.mark()
    do_action(find(window, role=pyatspi.ROLE_PUSH_BUTTON, name=names["back"]), "Press")
    closed = wait_for(lambda: find(app, role=pyatspi.ROLE_DIALOG, name=names["window"]) is None)
    results.check("Back closes the results window after the name", closed)
    # Orca says where the focus is back in the main window; what it reads of the next window
    # comes after that.
    focus = closed and wait_for(
        lambda: find(app, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED)))
    back_in_main = focus and wait_for(lambda: speech.heard([focus.name]))
    results.check("Orca says the focus back in the main window", back_in_main,
                  speech.since_mark())
    return back_in_main


def check_opened(app, names, speech, results):
    """(d) the results window opened from the main window's button, holding the game entered."""
    speech.mark()
    do_action(find(app, role=pyatspi.ROLE_PUSH_BUTTON, name=names["scores button"]), "Press")
    window = wait_for(lambda: find(app, role=pyatspi.ROLE_DIALOG, name=names["window"]))
    if window is None or not wait_for(lambda: speech.heard([names["back"]])):
        results.check("the button opens the results window with the focus on Back", False,
                      speech.since_mark())
        return
    if not check_opening(results, speech, window, names["reset"]):
        return
    do_action(find(window, role=pyatspi.ROLE_PUSH_BUTTON, name=names["back"]), "Press")


def main():
    language = os.environ.get("PYLKO_LANGUAGE", "ja")
    names = LANGUAGES[language]
    use_language(language)
    # A name of three words stands in the table: as a label of nothing, Orca would read it in
    # place of the description.
    write_unbeatable_results([b"best"] * 5 + [b"Jo Ann Li"] + [b"best"] * 9)
    speech = Speech(os.environ["PYLKO_SPOKEN"])
    program = Program()
    app = program.app
    results = Results()
    if not wait_for(lambda: find(app, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED))):
        program.stop()
        return fail("the program's window has no focus")
    orca = Orca()
    try:
        if not wait_for(lambda: speech.heard([names["first button"]]), timeout=START_LIMIT):
            return fail("Orca says the focus it finds: Orca said %r" % speech.since_mark())
        results.check("a 2×2 game is played to its end", play_2x2(app, names))
        if check_not_entered(app, names, speech, results):
            results.check("a second 2×2 game is played to its end", play_2x2(app, names))
            if check_entered(app, names, speech, results):
                check_opened(app, names, speech, results)
        else:
            results.check("Back closes the results window", False)
    finally:
        orca.stop()
        program.stop()
    return results.verdict(program)


if __name__ == "__main__":
    sys.exit(main())
