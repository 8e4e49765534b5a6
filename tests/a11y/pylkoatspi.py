# SPDX-License-Identifier: MIT
"""Driving pylko over AT-SPI as an assistive technology does: start it, find its objects,
act on them and read them back. Runs inside session.sh."""

import os
import re
import subprocess
import sys
import time

import pyatspi

COUNT_ROLES = (pyatspi.ROLE_TABLE_ROW_HEADER, pyatspi.ROLE_TABLE_COLUMN_HEADER)
PIECE_NAME = re.compile(r"^(\d)行(\d)列のこま (\d+)(、選択中)?(、印あり)?$")


# The longest that one awaited change may take. A busy machine may be slow, but not this slow:
# a change that has not come by then will not come, and the checks after it get a wait of
# their own rather than none.
WAIT_LIMIT = 30
# The same for a program that starts: the program under the sanitizers, or the screen reader.
START_LIMIT = 60

# The locale that each language of the program is chosen by, as on a player's desktop.
LOCALES = {"ja": {"LANG": "ja_JP.UTF-8"}, "en": {"LANGUAGE": "en", "LANG": "en_US.UTF-8"}}


def use_language(language):
    """A program started after this speaks `language` (ja or en), whatever the locale that
    the check itself was started in."""
    for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
        os.environ.pop(variable, None)
    os.environ.update(LOCALES[language])


def deadline():
    """The time (seconds since the epoch) by which every wait of the session gives up, with
    time left over to report what did not come."""
    return float(os.environ.get("PYLKO_DEADLINE", time.time() + 120))


def wait_for(condition, timeout=WAIT_LIMIT, step=0.05, hopeless=None):
    """The first true value of condition(), else its last value once `timeout` seconds have
    passed or the session's deadline has come, or as soon as hopeless() has held at two looks in
    a row: what the bus says then can no longer become right, and the wait fails at once."""
    end = min(deadline(), time.time() + timeout)
    looks = 0
    while True:
        try:
            value = condition()
        except Exception:  # an object may vanish or not be there yet
            value = None
        if value or time.time() > end:
            return value
        if hopeless is not None:
            try:
                looks = looks + 1 if hopeless() else 0
            except Exception:
                looks = 0
            if looks >= 2:
                return value
        time.sleep(step)


def end(process, log):
    """Ends a process the session started, by force if it will not go, and closes its log."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
    log.close()


class Program:
    """The program under test, started in the session with its output kept. `label` tells
    two running copies apart: their logs, and their applications on the bus by process."""

    def __init__(self, label=None, arguments=()):
        session = os.environ["PYLKO_SESSION_DIR"]
        self.label = label
        self.log_path = os.path.join(session, "program-%s.log" % label if label else
                                     "program.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([os.environ["PYLKO_PROGRAM"], *arguments], stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.app = wait_for(lambda: find_app("pylko", self.process.pid),
                            timeout=START_LIMIT, hopeless=self.ended)
        if self.app is None:
            self.stop()
            with open(self.log_path) as log:
                print(log.read())
            sys.exit(fail("the program ended before it appeared on the AT-SPI bus"
                          if self.ended() else "the program did not appear on the AT-SPI bus"))

    def ended(self):
        return self.process.poll() is not None

    def stop(self):
        end(self.process, self.log)

    def faults(self):
        with open(self.log_path) as log:
            text = log.read()
        return text if "ERROR: AddressSanitizer" in text or "runtime error:" in text else ""


class Orca:
    """The screen reader, started in a session made ready for it (session.sh with
    PYLKO_WITH_ORCA=1), under the system's Python that its modules are installed for."""

    def __init__(self):
        session = os.environ["PYLKO_SESSION_DIR"]
        self.log = open(os.path.join(session, "orca.log"), "w")
        start = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_start.py")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", start, os.environ["PYLKO_ORCA_PREFS"]], stdout=self.log,
            stderr=subprocess.STDOUT, env=dict(os.environ, GSETTINGS_BACKEND="memory"))

    def stop(self):
        end(self.process, self.log)


class Results:
    """Named checks, each passing only if every look at it passed; the failures are told as
    they come, the passes at the end."""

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

    def verdict(self, program):
        """The check's exit status once the program has ended (see verdict)."""
        return verdict(program, self.finish())


def verdict(program, status):
    """The exit status of a check whose own checks gave `status`: a fault the program reported
    (a sanitizer's, a Qt warning) fails it, whatever the checks found."""
    faults = program.faults()
    if faults:
        print(faults)
        return fail("the program reported a fault")
    return status


def clock_seconds(app):
    label = find(app, role=pyatspi.ROLE_LABEL, predicate=lambda o: o.name.startswith("経過時間 "))
    hours, minutes, secs = (int(x) for x in label.name.split(" ")[1].split(":"))
    return hours * 3600 + minutes * 60 + secs, label.name.split(" ")[1]


def fail(message):
    print("FAIL:", message)
    return 1


def find_app(name, pid=None):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name and (pid is None or
                                                      app.get_process_id() == pid):
            return app
    return None


def descendants(obj):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role=None, name=None, predicate=None):
    for obj in descendants(root):
        if role is not None and obj.getRole() != role:
            continue
        if name is not None and obj.name != name:
            continue
        if predicate is not None and not predicate(obj):
            continue
        return obj
    return None


def find_all(root, role=None):
    return [obj for obj in descendants(root) if role is None or obj.getRole() == role]


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(obj, name):
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise LookupError("%s has no action %s" % (obj.name, name))


def has_state(obj, state):
    return obj.getState().contains(state)


class Board:
    """The pieces and count labels as the accessibility tree shows them."""

    def __init__(self, app):
        self.app = app
        self.panel = find(app, name="盤面")

    def pieces(self):
        found = {}
        for obj in find_all(self.panel, pyatspi.ROLE_PUSH_BUTTON):
            match = PIECE_NAME.match(obj.name)
            if match:
                found[(int(match[1]) - 1, int(match[2]) - 1)] = obj
        return found

    def piece(self, row, column):
        return self.pieces()[(row, column)]

    def state(self, row, column):
        match = PIECE_NAME.match(self.piece(row, column).name)
        return {"number": int(match[3]), "picked": bool(match[4]), "marked": bool(match[5])}

    def count(self, line, what):
        # A count label heads its row or its column.
        label = find(self.panel, predicate=lambda o: o.getRole() in COUNT_ROLES and
                     o.name.startswith(line + "の" + what + " "))
        return label.name.split(" ")[-1]

    def line_counts(self, n):
        """Each line's (hits, blows) as its count labels show them, the rows and then the
        columns; None before a game, whose labels show no counts."""
        try:
            return [(int(self.count(line, "ヒット")), int(self.count(line, "ブロー")))
                    for line in line_names(n)]
        except (AttributeError, ValueError):
            return None

    def announcement(self):
        note = find(self.app, role=pyatspi.ROLE_NOTIFICATION)
        return note.name if note is not None else None


class Told:
    """Whether the program has told an action's outcome since this was made: it draws all that an
    action changes before it tells it, and answers the bus only between the events it handles,
    so once the announcer says something new, the board says all that the action will make it
    say. Given as `hopeless` to a wait for what the action must change, it ends the wait as
    soon as the action has been handled without the change."""

    def __init__(self, board):
        self.board = board
        self.before = board.announcement()

    def __call__(self):
        return self.board.announcement() not in (None, self.before)


def line_names(n):
    return ["%d行目" % (i + 1) for i in range(n)] + ["%d列目" % (i + 1) for i in range(n)]


def swap_text(board, before, first, second, n):
    """An exchange as it is told, from the line counts before it and the board after it: the two
    places, the piece where the player is, and every line whose counts changed, each once, the
    player's row and column first."""
    after = board.line_counts(n)
    lines = []
    for line in (second[0], n + second[1], first[0], n + first[1]):
        if line not in lines and before[line] != after[line]:
            lines.append(line)
    told = "、".join("%s ヒット %d ブロー %d" % ((line_names(n)[line],) + after[line])
                    for line in lines) or "ヒットもブローも変わらず"
    return "%sと%sを入れ替え、%s、%s" % (place(*first), place(*second),
                                      piece_text(board, *second, ""), told)


def place(row, column):
    return "%d行%d列" % (row + 1, column + 1)


def piece_text(board, row, column, suffix):
    return "%sのこま %d%s" % (place(row, column), board.state(row, column)["number"], suffix)


def lines_text(board, row, column):
    def counts(line, key):
        return "%s ヒット %s ブロー %s" % (key, board.count(line, "ヒット"),
                                        board.count(line, "ブロー"))
    return counts("%d行目" % (row + 1), "行") + "、" + counts("%d列目" % (column + 1), "列")
