# SPDX-License-Identifier: MIT
"""Two copies of pylko on one results file while a third program holds its lock, as a backup
tool or a stopped copy would: both copies press 戻る with a name typed, are told that the file
is busy, try again, and once the third program lets go both entries are in the file."""

import os
import subprocess
import sys

import pyatspi

sys.dont_write_bytecode = True  # the test run leaves the tree as it found it
from pylkoatspi import descendants, do_action, fail, find, wait_for
from two_instances_check import Copy, finish_and_type, verdict

BUSY = "ほかのプログラムが成績ファイルを使っています"
HOLDER = """
import fcntl, sys
f = open(sys.argv[1], "rb+")
fcntl.flock(f, fcntl.LOCK_EX)
print("held", flush=True)
sys.stdin.read()
"""


def told_busy(copy):
    """The retry button of the box that tells `copy`'s player the file is busy, if it shows."""
    if not any(BUSY in (o.name or "") for o in descendants(copy.app)
               if o.getRole() == pyatspi.ROLE_LABEL):
        return None
    return find(copy.app, role=pyatspi.ROLE_PUSH_BUTTON, name="もう一度")


def main():
    path = os.path.join(os.environ["XDG_DATA_HOME"], "pylko", "pylko.rnk")
    copies = [Copy("first"), Copy("second")]
    holder = None
    failures = []
    try:
        for copy, name in zip(copies, ("alpha", "beta")):
            problem = finish_and_type(copy, name)
            if problem:
                return fail(problem)
        holder = subprocess.Popen([sys.executable, "-c", HOLDER, path], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        if holder.stdout.readline().strip() != "held":
            return fail("the program that holds the lock did not start")
        for copy in copies:
            do_action(copy.button("戻る：成績を閉じる"), "Press")
        for copy in copies:
            retry = wait_for(lambda: told_busy(copy), timeout=20)
            if retry is None:
                return fail("%s: the player was not told that the file is busy" % copy.label)
            do_action(retry, "Press")
        holder.stdin.close()
        holder.wait(timeout=10)
        for copy in copies:
            # A second question may come before the lock went; it is answered the same way.
            def closed():
                retry = told_busy(copy)
                if retry is not None:
                    do_action(retry, "Press")
                return find(copy.app, role=pyatspi.ROLE_TEXT, name="名前") is None
            if not wait_for(closed, timeout=20):
                failures.append("%s: the results window did not close once the file was free"
                                % copy.label)
        with open(path, "rb") as f:
            stored = f.read()
        for name in (b"alpha", b"beta"):
            if name not in stored:
                failures.append("the file lost the entry %r" % name)
    finally:
        if holder is not None and holder.poll() is None:
            holder.kill()
        for copy in copies:
            copy.stop()
    return verdict(copies, failures, "both copies waited for the lock and kept their entries")


if __name__ == "__main__":
    sys.exit(main())
