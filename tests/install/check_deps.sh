#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/deps.sh as a user who is not root, with what that user may or may not do through
# sudo, and a package that is not installed: without sudo, or where sudo wants a password
# nobody can type, it fails and tells an administrator's command; where sudo lets the user in
# it installs through sudo. A stand-in sudo says what it was asked and installs nothing.
# Run as root, the script runs deps.sh as the user nobody.
# Usage: check_deps.sh DEPS-SCRIPT
set -euo pipefail
deps=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
missing=pylko-test-package-that-is-not-installed

# A PATH of only what deps.sh calls, and sudo only where a case puts it.
tools=(bash env dpkg-query grep id true)
make_path() {
    local dir=$work/$1
    mkdir -p "$dir"
    for tool in "${tools[@]}"; do
        ln -s "$(command -v "$tool")" "$dir/$tool"
    done
    echo "$dir"
}
no_sudo=$(make_path no-sudo)
password_sudo=$(make_path password-sudo)
cat >"$password_sudo/sudo" <<'SUDO'
#!/bin/bash
# Asks for a password that nobody types: fails at once without a terminal.
echo "sudo: a password is required" >&2
exit 1
SUDO
open_sudo=$(make_path open-sudo)
cat >"$open_sudo/sudo" <<'SUDO'
#!/bin/bash
echo "sudo ran: $*"
SUDO
chmod 755 "$password_sudo/sudo" "$open_sudo/sudo"

as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    else
        "$@"
    fi
}

# name | PATH | packages | status | pattern the output must hold (every line of it)
advice="^    apt-get install --no-install-recommends $missing\$"
cases=(
    "no sudo|$no_sudo|bash $missing|1|^These Debian packages are missing: $missing\$|$advice|sudo is not installed"
    "sudo wants a password|$password_sudo|$missing|1|$advice|may not use sudo"
    "sudo lets the user in|$open_sudo|$missing|0|^sudo ran: apt-get update -qq\$|^sudo ran: env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing\$"
    "nothing missing, no sudo|$no_sudo|bash dpkg|0|^\$"
)
failed=0
for c in "${cases[@]}"; do
    IFS='|' read -r name path packages status patterns <<<"$c"
    read -ra args <<<"$packages"
    set +e
    as_user env -i PATH="$path" HOME=/nonexistent "$deps" "${args[@]}" </dev/null >"$work/out" 2>&1
    got=$?
    set -e
    problem=
    [ "$got" -eq "$status" ] || problem="ended with status $got, not $status"
    IFS='|' read -ra wanted <<<"$patterns"
    for pattern in "${wanted[@]}"; do
        if [ -z "$problem" ] && [ "$pattern" = '^$' ]; then
            [ ! -s "$work/out" ] || problem="it printed something"
        elif [ -z "$problem" ] && ! grep -Eq -- "$pattern" "$work/out"; then
            problem="the output does not match: $pattern"
        fi
    done
    if [ -n "$problem" ]; then
        echo "FAIL: $name: $problem"
        sed 's/^/    /' "$work/out"
        failed=1
    else
        echo "ok: $name"
    fi
done
exit $failed
