# SPDX-License-Identifier: MIT
"""What Orca says of its own accord when the help window opens, in the language that
PYLKO_LANGUAGE names (ja or en): the window's name, each of the four paragraphs and what the
keys do, every one of them once, and Back, where the focus is. Runs inside session.sh with
PYLKO_WITH_ORCA=1; the keys go to the program's window through the X server."""

import os
import re
import sys

import pyatspi

from orca_speech import Speech, plain, press
from pylkoatspi import START_LIMIT, Orca, Program, fail, find, has_state, wait_for

# What the window shows and means to be read, by language: the first button's name, the help
# button's, the window's, Back's, and a few words from each paragraph and from the keys'
# text, as the speech server is given them (full-width letters in their plain forms).
TEXTS = {
    "ja": {
        "environment": {"LANG": "ja_JP.UTF-8"},
        "first button": "２×２の新しいゲーム",
        "help button": "説明：遊び方を開く",
        "window": "Morinta 説明",
        "back": "戻る：説明を閉じる",
        "parts": {
            "the first paragraph": "２次元版です",
            "the second paragraph": "コンピュータの考えた数の組と",
            "the third paragraph": "最初に，「２×２」",
            "the fourth paragraph": "いい時間で並び替えが完成すると",
            "the keys": "キーボードでは",
        },
    },
    "en": {
        "environment": {"LANGUAGE": "en", "LANG": "en_US.UTF-8"},
        "first button": "New 2×2 game",
        "help button": "Help: how to play",
        "window": "Morinta Help",
        "back": "Back: close the help",
        "parts": {
            "the first paragraph": "Hit & Blow in two dimensions",
            "the second paragraph": "Compare the computer's secret",
            "the third paragraph": "First click",
            "the fourth paragraph": "Finish in a good time",
            "the keys": "With the keyboard",
        },
    },
}


def times(text, part):
    """How often `part` is said in `text`, whatever spaces the speech server was given."""
    squeeze = lambda s: re.sub(r"\s+", "", plain(s))
    return squeeze(text).count(squeeze(part))


def main():
    language = os.environ.get("PYLKO_LANGUAGE", "ja")
    texts = TEXTS[language]
    for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
        os.environ.pop(name, None)
    os.environ.update(texts["environment"])
    speech = Speech(os.environ["PYLKO_SPOKEN"])
    program = Program()
    focused = lambda: find(program.app, predicate=lambda o: has_state(o, pyatspi.STATE_FOCUSED))
    if not wait_for(focused):
        program.stop()
        return fail("the program's window has no focus")
    orca = Orca()
    failed = 0
    try:
        if not wait_for(lambda: speech.heard([texts["first button"]]), timeout=START_LIMIT):
            return fail("Orca says the focus it finds: expected %r, Orca said %r"
                        % (texts["first button"], speech.since_mark()))
        speech.mark()
        press(["Tab", "Tab", "Tab"])
        if not wait_for(lambda: speech.heard([texts["help button"]])):
            return fail("Tab reaches the help button: Orca said %r" % speech.since_mark())
        speech.mark()
        press(["space"])
        if not wait_for(lambda: speech.heard([texts["back"]])):
            return fail("the help opens and its Back is said: Orca said %r" % speech.since_mark())
        # What Orca says of the window ends where it says what Escape gives the focus to.
        press(["Escape"])
        if not wait_for(lambda: speech.heard([texts["help button"]])):
            return fail("Escape puts the help away: Orca said %r" % speech.since_mark())
        said = "\n".join(speech.since_mark())
        said = said[:said.rindex(plain(texts["help button"]))]
        for what, part in [("the window's name", texts["window"]),
                           ("Back", texts["back"])] + list(texts["parts"].items()):
            heard = times(said, part)
            if heard == 1:
                print("ok: %s is said once" % what)
            else:
                failed += 1
                print("FAIL: %s is said once: it is said %d times in %r" % (what, heard, said))
    finally:
        orca.stop()
        program.stop()
    faults = program.faults()
    if faults:
        print(faults)
        return fail("the program reported a fault")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
