#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README and the man page name every key given, as a word of its own: a key the program answers to that
# neither tells of is a key nobody finds.
# Usage: check_keys_documented.sh README MANPAGE KEY...
set -euo pipefail
readme=$1
manpage=$2
shift 2
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manpage" 2>/dev/null)
fail=0
for key in "$@"; do
    grep -qwF -- "$key" "$readme" || { echo "FAIL: the README does not name $key"; fail=1; }
    grep -qwF -- "$key" <<<"$page" || { echo "FAIL: the man page does not name $key"; fail=1; }
done
[ "$fail" -eq 0 ] && echo "both name: $*"
exit "$fail"
