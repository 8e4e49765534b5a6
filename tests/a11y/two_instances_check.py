# SPDX-License-Identifier: MIT
"""Two copies of pylko on one results file, played over AT-SPI as a player with a screen
reader plays them: each solves a 2×2 game and types a name while the other's results window
stands open, then both press 戻る. Both entries must be in the file and in the table that a
results window opened afterwards shows."""

import itertools
import os
import sys

import pyatspi

from pylkoatspi import (COUNT_ROLES, PIECE_NAME, Program, descendants, do_action, fail, find, has_state,
                        wait_for)

N = 2
CELLS = N * N


def cell_of(line, j):
    return N * line + j if line < N else N * j + (line - N)


def counts(secret, shown):
    """The hits and blows of every line, rows first, as the game counts them."""
    result = []
    for line in range(2 * N):
        hits = blows = 0
        for j in range(N):
            hidden = secret[cell_of(line, j)]
            if hidden == shown[cell_of(line, j)]:
                hits += 1
                continue
            blows += sum(1 for k in range(N) if k != j and hidden == shown[cell_of(line, k)])
        result.append((hits, blows))
    return result


class Copy(Program):
    """One running copy of the program and its objects on the bus."""

    def button(self, name):
        return wait_for(lambda: find(self.app, role=pyatspi.ROLE_PUSH_BUTTON, name=name))

    def pieces(self):
        found = {}
        for obj in descendants(self.app):
            match = PIECE_NAME.match(obj.name) if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON \
                else None
            if match:
                found[N * (int(match[1]) - 1) + int(match[2]) - 1] = (obj, int(match[3]),
                                                                       bool(match[4]))
        return found

    def shown(self):
        pieces = self.pieces()
        return [pieces[cell][1] for cell in range(CELLS)]

    def observed(self):
        names = {obj.name for obj in descendants(self.app) if obj.getRole() in COUNT_ROLES}

        def count(line, what):
            where = "%d行目" % (line + 1) if line < N else "%d列目" % (line - N + 1)
            prefix = where + "の" + what + " "
            value = next(n[len(prefix):] for n in names if n.startswith(prefix))
            return int(value)
        return [(count(line, "ヒット"), count(line, "ブロー")) for line in range(2 * N)]

    def swap(self, a, b):
        before = self.shown()
        do_action(self.pieces()[a][0], "Press")
        wait_for(lambda: self.pieces()[a][2])
        do_action(self.pieces()[b][0], "Press")
        return wait_for(lambda: self.shown() == [before[b] if c == a else before[a] if c == b
                                                 else before[c] for c in range(CELLS)])

    def solve(self):
        """Swaps, narrowing the hidden arrangement down from the counts, until solved."""
        candidates = list(itertools.permutations(range(1, CELLS + 1)))
        for _ in range(12):
            shown = self.shown()
            seen = self.observed()
            if all(hits == N for hits, _ in seen):
                return True
            candidates = [p for p in candidates if counts(p, shown) == seen]
            if not candidates:
                return False
            target = candidates[0]
            cell = next(c for c in range(CELLS) if shown[c] != target[c])
            if not self.swap(cell, shown.index(target[cell])):
                return False
        return False


def finish_and_type(copy, name):
    """Solves a 2×2 game, answers the completion box and types `name`; the results window
    stays open."""
    do_action(copy.button("２×２の新しいゲーム"), "Press")
    if not wait_for(lambda: len(copy.pieces()) == CELLS and
                    all(has_state(p[0], pyatspi.STATE_SENSITIVE)
                        for p in copy.pieces().values())):
        return "%s: the 2×2 game did not start" % copy.label
    if not copy.solve():
        return "%s: the board was not solved" % copy.label
    do_action(copy.button("OK"), "Press")
    box = wait_for(lambda: find(copy.app, role=pyatspi.ROLE_TEXT, name="名前"))
    if box is None:
        return "%s: the results window did not offer the name box" % copy.label
    box.queryEditableText().setTextContents(name)
    if not wait_for(lambda: box.queryText().getText(0, -1) == name):
        return "%s: the name box does not hold %r" % (copy.label, name)
    return None



def verdict(copies, failures, success):
    """Ends a check of copies of the program: their own faults count as failures too; prints
    the FAIL lines, or `success`, and gives the exit code."""
    for fault in (c.faults() for c in copies):
        if fault:
            print(fault)
            failures.append("a copy reported a fault")
    for failure in failures:
        fail(failure)
    if not failures:
        print("ok: " + success)
    return 1 if failures else 0


def main():
    copies = [Copy("first"), Copy("second")]
    failures = []
    try:
        for copy, name in zip(copies, ("alpha", "beta")):
            problem = finish_and_type(copy, name)
            if problem:
                return fail(problem)
        for copy in copies:
            do_action(copy.button("戻る：成績を閉じる"), "Press")
            if not wait_for(lambda: find(copy.app, role=pyatspi.ROLE_TEXT, name="名前") is None):
                return fail("%s: 戻る did not close the results window" % copy.label)

        path = os.path.join(os.environ["XDG_DATA_HOME"], "pylko", "pylko.rnk")
        with open(path, "rb") as f:
            stored = f.read()
        for name in (b"alpha", b"beta"):
            if name not in stored:
                failures.append("the file lost the entry %r" % name)

        first = copies[0]
        do_action(first.button("成績を開く"), "Press")
        # A name's label is padded to its column's width.
        shown = wait_for(lambda: {o.name.rstrip() for o in descendants(first.app)
                                  if o.getRole() == pyatspi.ROLE_LABEL} >= {"alpha", "beta"})
        if not shown:
            labels = sorted(o.name for o in descendants(first.app)
                            if o.getRole() == pyatspi.ROLE_LABEL)
            failures.append("the first copy's results window does not show both entries: %r"
                            % labels)
        back = first.button("戻る：成績を閉じる")
        if back is not None:
            do_action(back, "Press")
    finally:
        for copy in copies:
            copy.stop()
    return verdict(copies, failures, "both copies' entries are in the file and in the table")


if __name__ == "__main__":
    sys.exit(main())
