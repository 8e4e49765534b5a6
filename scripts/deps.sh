#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages named on the command line that are not installed yet.
# Called by run.sh (through scripts/build.sh) and test.sh; quick when everything is already
# there. Someone who is neither root nor allowed to use sudo is told what is missing and the
# command an administrator can run, and the script fails.
set -euo pipefail

missing=()
for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
cannot_install() {
    {
        echo "These Debian packages are missing: ${missing[*]}"
        echo "Installing them needs root, and $1."
        echo "Ask an administrator to install them with:"
        echo "    apt-get install --no-install-recommends ${missing[*]}"
    } >&2
    exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        cannot_install "sudo is not installed"
    fi
    # Without a password, or with one typed at the terminal; sudo's own complaint (not in the
    # sudoers file, a wrong password) comes before the message.
    if ! sudo -n true 2>/dev/null && ! { [ -t 0 ] && sudo -v; }; then
        cannot_install "you may not use sudo here"
    fi
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
