# SPDX-License-Identifier: MIT
"""What a screen reader finds of pylko over AT-SPI: the board is a panel of push-button pieces,
a piece's actions do what the mouse buttons do, and a piece tells its lines' counts; an
exchange tells every line it changed, T the time and the moves, and the results window a game
that did not enter the table."""

import itertools
import os
import re
import struct
import subprocess
import sys

import pyatspi

from pylkoatspi import (Board, Program, Results, Told, clock_seconds, do_action, fail, find,
                        find_all, has_state, lines_text, piece_text, swap_text, wait_for)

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
    told = Told(board)
    do_action(size3, "Press")
    started = wait_for(lambda: all(has_state(p, pyatspi.STATE_SENSITIVE)
                                   for p in board.pieces().values()), hopeless=told)
    results.check("a size button's Press starts a game", started)
    if not started:
        return
    for name, (row, column), action, holds, said in STEPS:
        before = {key: board.state(*key) for key in board.pieces()}
        counts_before = board.line_counts(3)
        told = Told(board)
        do_action(board.piece(row, column), action)
        results.check(name, wait_for(lambda: holds(board, before), hopeless=told),
                      board.piece(row, column).name)
        if said is not None:
            expected = said(board, counts_before)
            heard = wait_for(lambda: board.announcement() == expected and expected,
                             hopeless=told)
            results.check("the announcer says each change", heard,
                          "%s: expected %r, announcer has %r" % (name, expected,
                                                                  board.announcement()))
    size2 = find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="２×２の新しいゲーム")
    size4 = find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="４×４の新しいゲーム")
    for button, n in ((size4, 4), (size2, 2)):
        told = Told(board)
        do_action(button, "Press")
        shown = wait_for(lambda: sorted(board.pieces()) ==
                         [(r, c) for r in range(n) for c in range(n)], hopeless=told)
        results.check("a new %d×%d board shows its %d pieces and no others" % (n, n, n * n),
                      shown, sorted(board.pieces()))
    for (row, column), piece in sorted(board.pieces().items()):
        expected = lines_text(board, row, column)
        results.check("a piece's description gives its lines' counts",
                      piece.description == expected,
                      "%s: %r, expected %r" % (piece.name, piece.description, expected))


N = 2  # the board of the checks below: small enough to know its hidden order from its counts


def hidden_counts(hidden, shown):
    """Each line's (hits, blows) of a 2×2 board, rows then columns, as the game counts them."""
    def cells(line):
        return [N * line + j for j in range(N)] if line < N else [N * j + line - N
                                                                   for j in range(N)]
    result = []
    for line in range(2 * N):
        row = cells(line)
        hits = sum(1 for c in row if hidden[c] == shown[c])
        blows = sum(1 for c in row for d in row if c != d and hidden[c] == shown[d])
        result.append((hits, blows))
    return result


DIAGONALS = ((0, 3), (1, 2), (3, 0), (2, 1))  # pairs of cells in different rows and columns


def swapped(shown, a, b):
    after = list(shown)
    after[a], after[b] = after[b], after[a]
    return after


def shown_numbers(board):
    return [board.state(c // N, c % N)["number"] for c in range(N * N)]


def consistent_board(board, candidates):
    """The shown numbers, the counts and the hidden orders still possible, once what the bus
    says of the board has settled: the pieces' names and the count labels reach it one by one,
    so a look in between can see the numbers of one arrangement and the counts of another.
    None while no hidden order fits what is seen."""
    shown = shown_numbers(board)
    seen = board.line_counts(N)
    if seen is None or sorted(shown) != list(range(1, N * N + 1)):
        return None
    fitting = [h for h in candidates if hidden_counts(h, shown) == seen]
    return (shown, seen, fitting) if fitting else None


SAID_TIME = re.compile(r"^経過時間 (\d+):(\d\d):(\d\d)、入れ替え (\d+)回$")


def check_time_key(app, board, moves, results):
    """T, wherever the focus is, says the time the clock shows and the moves made."""
    board.piece(0, 0).queryComponent().grabFocus()
    wait_for(lambda: has_state(board.piece(0, 0), pyatspi.STATE_FOCUSED))
    before, _ = clock_seconds(app)
    told = Told(board)
    subprocess.run(["xdotool", "key", "t"], check=True)
    said = wait_for(lambda: SAID_TIME.match(board.announcement() or ""), hopeless=told)
    results.check("T says the elapsed time and the moves", said, board.announcement())
    if not said:
        return
    after, _ = clock_seconds(app)
    hours, minutes, secs, told_moves = (int(x or 0) for x in said.groups())
    told = hours * 3600 + minutes * 60 + secs
    # The clock shows the time of its last tick, a fraction of a second old: the time said lies
    # between the clock before T and a second past the clock after it.
    results.check("T says the time that the clock shows", before <= told <= after + 1,
                  "said %d s, the clock showed %d s before and %d s after" % (told, before, after))
    results.check("T says the number of moves made", told_moves == moves,
                  "said %d, made %d" % (told_moves, moves))


def play_2x2(app, board, results):
    """Plays a new 2×2 board to its end, knowing its hidden order from the counts: first the
    exchanges that change lines in both pieces' rows and columns, each announcement checked
    against the board before and after it, then T, then the solving swaps. Gives the moves."""
    # By way of a 3×3 game, so that the 2×2 game's announcement is new: the game before was a
    # 2×2 one too. The new game is drawn once its announcement is there; from then on, a board
    # that fits no hidden order never will.
    told = Told(board)
    do_action(find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="３×３の新しいゲーム"), "Press")
    wait_for(lambda: told() and len(board.pieces()) == 9, hopeless=told)
    told = Told(board)
    do_action(find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="２×２の新しいゲーム"), "Press")
    if not wait_for(lambda: told() and len(board.pieces()) == N * N and
                    all(has_state(p, pyatspi.STATE_SENSITIVE) for p in board.pieces().values())
                    and board.line_counts(N), hopeless=told):
        results.check("a 2×2 game starts", False)
        return None
    candidates = list(itertools.permutations(range(1, N * N + 1)))
    moves = 0
    crossing = 0  # exchanges that changed lines in both pieces' rows and columns
    for _ in range(12):
        settled = wait_for(lambda: consistent_board(board, candidates), hopeless=lambda: True)
        if not settled:
            results.check("the counts fit one hidden order", False,
                          (shown_numbers(board), board.line_counts(N)))
            return None
        shown, seen, candidates = settled
        if crossing >= 2:
            break
        # An exchange of two pieces in different rows and columns that, whatever the hidden
        # order still could be, changes all four lines and does not solve the board.
        def crosses(board_shown, pair):
            after = swapped(board_shown, *pair)
            return all(after != list(h) and
                       all(x != y for x, y in zip(hidden_counts(h, board_shown),
                                                  hidden_counts(h, after)))
                       for h in candidates)
        pair = next((p for p in DIAGONALS if crosses(shown, p)), None)
        if pair is None:
            # None such here: an exchange that solves nothing, to where there is one.
            safe = [p for p in itertools.permutations(range(N * N), 2)
                    if all(swapped(shown, *p) != list(h) for h in candidates)]
            pair = next((p for p in safe
                         if any(crosses(swapped(shown, *p), q) for q in DIAGONALS)),
                        safe[0] if safe else None)
            if pair is None:
                break
        first, second = divmod(pair[0], N), divmod(pair[1], N)
        before = board.line_counts(N)
        told = Told(board)
        do_action(board.piece(*first), "Press")
        wait_for(lambda: told() and board.state(*first)["picked"], hopeless=told)
        told = Told(board)
        do_action(board.piece(*second), "Press")
        done = wait_for(lambda: told() and shown_numbers(board) == swapped(shown, *pair),
                        hopeless=told)
        moves += 1
        results.check("Press on another piece exchanges", done, shown_numbers(board))
        heard = wait_for(lambda: board.announcement() == swap_text(board, before, first,
                                                                   second, N), hopeless=told)
        results.check("an exchange tells each changed line once, the player's first",
                      heard, "expected %r, announcer has %r" % (
                          swap_text(board, before, first, second, N), board.announcement()))
        after = board.line_counts(N)
        if after and first[0] != second[0] and first[1] != second[1] and all(
                before[line] != after[line]
                for line in (first[0], second[0], N + first[1], N + second[1])):
            crossing += 1
    results.check("two exchanges changed lines in both pieces' rows and columns", crossing >= 2,
                  "%d seen" % crossing)
    check_time_key(app, board, moves, results)
    # The game must take a second at least: a game of no seconds enters nothing.
    wait_for(lambda: clock_seconds(app)[0] >= 1)
    for _ in range(12):
        settled = wait_for(lambda: consistent_board(board, candidates), hopeless=lambda: True)
        if not settled:
            break
        shown, seen, candidates = settled
        if all(hits == N for hits, _ in seen):
            return moves
        target = candidates[0]
        cell = next(c for c in range(N * N) if shown[c] != target[c])
        other = shown.index(target[cell])
        told = Told(board)
        do_action(board.piece(*divmod(cell, N)), "Press")
        wait_for(lambda: told() and board.state(*divmod(cell, N))["picked"], hopeless=told)
        told = Told(board)
        do_action(board.piece(*divmod(other, N)), "Press")
        moves += 1
        if not wait_for(lambda: told() and shown_numbers(board) == swapped(shown, cell, other),
                        hopeless=told):
            break
        if find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"):
            return moves
    results.check("the 2×2 board is solved", False, shown_numbers(board))
    return None


def write_unbeatable_results(names=(b"best",) * 15):
    """Fifteen games of one move in one second, by the players named: only a game that ties
    them, one move in one second, enters the table (above them)."""
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "pylko")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "pylko.rnk"), "wb") as f:
        f.write(b"".join(struct.pack("<10shi", name.ljust(10), 1, 1) for name in names))


def check_left_out(app, moves, results):
    """The results window after a game that did not enter tells its moves and time."""
    ok = wait_for(lambda: find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="OK"))
    _, clock = clock_seconds(app)  # stopped at the game's end
    if ok is None:
        results.check("the completion box opens", False)
        return
    do_action(ok, "Press")
    back = wait_for(lambda: find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="戻る：成績を閉じる"))
    if back is None:
        results.check("the results window opens after the game", False)
        return
    expected = "今回の記録：%d回、%s。成績には入りませんでした。" % (moves, clock)
    described = wait_for(lambda: back.parent.description.startswith(expected) and
                         back.parent.description) or back.parent.description
    results.check("the results window tells the moves and time of a game that did not enter",
                  described.startswith(expected),
                  "expected it to start with %r, it reads %r" % (expected, described))
    results.check("the results window still reads the table after it",
                  "２×２：1位 best、1回、0:00:01" in described, described)
    do_action(back, "Press")
    wait_for(lambda: find(app, role=pyatspi.ROLE_PUSH_BUTTON, name="戻る：成績を閉じる") is None)


def main():
    write_unbeatable_results()
    program = Program()
    results = Results()
    try:
        board = check_tree(program.app, results)
        if board is not None:
            check_play(program.app, board, results)
            moves = play_2x2(program.app, board, results)
            if moves is not None:
                check_left_out(program.app, moves, results)
    finally:
        program.stop()
    return results.verdict(program)


if __name__ == "__main__":
    sys.exit(main())
