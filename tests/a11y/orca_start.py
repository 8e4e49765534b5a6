# SPDX-License-Identifier: MIT
"""Starts Orca from its own modules as /usr/bin/orca does, with its preferences in the folder
named on the command line, and without that script's refusal to start while another Orca of
the same user runs: a screen reader on the desktop outside the test's session is none of the
session's business, and must not be replaced either. With PYLKO_ORCA_DEBUG set, Orca's debug
log is written to the session's folder. Runs under the system's Python, the one Orca's modules
are installed for."""

import os
import sys

from orca import debug, orca


def main():
    if os.environ.get("PYLKO_ORCA_DEBUG"):
        debug.debugLevel = debug.LEVEL_INFO
        debug.debugFile = open(os.path.join(os.environ["PYLKO_SESSION_DIR"], "orca-debug.log"),
                               "w")
    manager = orca.getSettingsManager()
    manager.activate(sys.argv[1], {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
