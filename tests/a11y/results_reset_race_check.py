# SPDX-License-Identifier: MIT
"""The Reset race between two copies of pylko: the first opens its results window, the second
enters a game and leaves with 戻る, then the first presses 初期化 and 戻る. The second copy's
game must still be in the file; everything the first window showed is reset."""

import os
import sys

import pyatspi

sys.dont_write_bytecode = True  # the test run leaves the tree as it found it
from pylkoatspi import descendants, do_action, fail, find, wait_for
from two_instances_check import Copy, finish_and_type, verdict

RESET_RECORD = b" " * 10 + bytes.fromhex("E803 100E0000")


def main():
    path = os.path.join(os.environ["XDG_DATA_HOME"], "pylko", "pylko.rnk")
    first, second = Copy("first"), Copy("second")
    failures = []
    try:
        do_action(first.button("成績を開く"), "Press")
        if first.button("初期化：成績をすべて消す") is None:
            return fail("first: the results window did not open")
        problem = finish_and_type(second, "beta")
        if problem:
            return fail(problem)
        do_action(second.button("戻る：成績を閉じる"), "Press")
        if not wait_for(lambda: find(second.app, role=pyatspi.ROLE_TEXT, name="名前") is None,
                        timeout=10):
            return fail("second: 戻る did not close the results window")
        do_action(first.button("初期化：成績をすべて消す"), "Press")
        do_action(first.button("戻る：成績を閉じる"), "Press")
        if not wait_for(lambda: first.button("成績を開く") is not None and
                        find(first.app, name="初期化：成績をすべて消す") is None, timeout=10):
            failures.append("first: 戻る did not close the results window")
        with open(path, "rb") as f:
            stored = f.read()
        records = [stored[16 * i:16 * i + 16] for i in range(15)]
        kept = [r for r in records if r != RESET_RECORD]
        if len(kept) != 1 or not kept[0].startswith(b"beta"):
            failures.append("the file should hold beta's game and 14 reset records: %r"
                            % stored.hex(" "))
        elif records.index(kept[0]) != 0:
            failures.append("beta's game should stand at the top of the 2×2 band")
    finally:
        for copy in (first, second):
            copy.stop()
    return verdict([first, second], failures, "a Reset kept the game that the other copy stored meanwhile")


if __name__ == "__main__":
    sys.exit(main())
