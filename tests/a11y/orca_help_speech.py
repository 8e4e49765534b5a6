# SPDX-License-Identifier: MIT
"""What Orca says of its own accord when the help window opens, in the language that
PYLKO_LANGUAGE names (ja or en): the window's name, every text the window shows, what the keys
do, which the window does not show, and Back, where the focus is, each of them once. The
texts are read from the window as the bus shows it. Then an announcement, T's before any
game: said as the words alone, with no role word before them, and its time in the clock's
form. Runs inside session.sh with PYLKO_WITH_ORCA=1; the keys go to the program's window
through the X server."""

import os
import re
import sys

import pyatspi

from orca_speech import Speech, plain, press
from pylkoatspi import (START_LIMIT, Orca, Program, fail, find, find_all, has_state,
                        use_language, verdict, wait_for)

# In each language, the names of what the keys reach on the way: the first size button, the
# help button, the help window, and its Back.
LANGUAGES = {
    "ja": {
        "first button": "２×２の新しいゲーム",
        "help button": "説明：遊び方を開く",
        "window": "Morinta 説明",
        "back": "戻る：説明を閉じる",
        "time and moves": "経過時間 0:00:00、入れ替え 0回",
    },
    "en": {
        "first button": "New 2×2 game",
        "help button": "Help: how to play",
        "window": "Morinta Help",
        "back": "Back: close the help",
        "time and moves": "Time 0:00:00, 0 moves",
    },
}

# The roles of the help's texts that are read when it opens. Its heading says again what the
# window's name says, and may go unread, but never twice.
READ_ROLES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_PARAGRAPH)


def squeeze(text):
    """The text as the speech server is given it, without the spaces and line breaks that
    Orca puts between the sentences it reads."""
    return re.sub(r"\s+", "", plain(text))


def times(said, text):
    return squeeze(said).count(squeeze(text))


def shown_texts(window):
    """The texts of the help window as the bus gives them: (what, text, how often it must be
    said, at least and at most)."""
    texts = [("the window's name", window.name, 1, 1)]
    for obj in find_all(window):
        role = obj.getRole()
        if role in READ_ROLES and obj.name:
            texts.append(("the text %r" % obj.name[:30], obj.name, 1, 1))
        elif role == pyatspi.ROLE_HEADING:
            texts.append(("the heading %r" % obj.name, obj.name, 0, 1))
    # What the keys do, the description's last line, is for the ear alone.
    keys = window.description.split("\n")[-1]
    texts.append(("the keys %r" % keys[:30], keys, 1, 1))
    return texts


def check_announcement(speech, expected):
    """T before any game: the number of checks that failed."""
    speech.mark()
    press(["t"])
    if not wait_for(lambda: speech.heard([expected])):
        print("FAIL: T says the time and the moves: expected %r, Orca said %r"
              % (expected, speech.since_mark()))
        return 1
    told = [line for line in speech.since_mark() if plain(expected) in line]
    # Orca ends an utterance with a full stop of its own.
    if [line.strip().rstrip(".") for line in told] != [plain(expected)]:
        print("FAIL: an announcement is said once as its words alone: Orca said %r" % told)
        return 1
    print("ok: an announcement is said once as its words alone")
    return 0


def main():
    language = os.environ.get("PYLKO_LANGUAGE", "ja")
    names = LANGUAGES[language]
    use_language(language)
    speech = Speech(os.environ["PYLKO_SPOKEN"])
    program = Program()
    focused = lambda: find(program.app, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED))
    if not wait_for(focused):
        program.stop()
        return fail("the program's window has no focus")
    orca = Orca()
    failed = 0
    try:
        if not wait_for(lambda: speech.heard([names["first button"]]), timeout=START_LIMIT):
            return fail("Orca says the focus it finds: expected %r, Orca said %r"
                        % (names["first button"], speech.since_mark()))
        speech.mark()
        press(["Tab", "Tab", "Tab"])
        if not wait_for(lambda: speech.heard([names["help button"]])):
            return fail("Tab reaches the help button: Orca said %r" % speech.since_mark())
        speech.mark()
        press(["space"])
        if not wait_for(lambda: speech.heard([names["back"]])):
            return fail("the help opens and its Back is said: Orca said %r" % speech.since_mark())
        window = find(program.app, role=pyatspi.ROLE_DIALOG, name=names["window"])
        if window is None:
            return fail("the help window is on the bus as %r" % names["window"])
        texts = shown_texts(window) + [("Back", names["back"], 1, 1)]
        # What Orca says of the window ends where it says what Escape gives the focus to.
        press(["Escape"])
        if not wait_for(lambda: speech.heard([names["help button"]])):
            return fail("Escape puts the help away: Orca said %r" % speech.since_mark())
        said = "\n".join(speech.since_mark())
        said = said[:said.rindex(plain(names["help button"]))]
        for what, text, least, most in texts:
            heard = times(said, text)
            if least <= heard <= most:
                print("ok: %s is said %s" % (what, "once" if least else "at most once"))
            else:
                failed += 1
                print("FAIL: %s is said once: it is said %d times in %r" % (what, heard, said))
        failed += check_announcement(speech, names["time and moves"])
    finally:
        orca.stop()
        program.stop()
    return verdict(program, 1 if failed else 0)


if __name__ == "__main__":
    sys.exit(main())
