#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page as man shows it: it formats without a warning, its KEYS section has an entry
# for every key the game answers to, and it tells how the interface's language is chosen.
# Usage: check_man_page.sh PAGE
set -euo pipefail
page=$1

# Each key as the page's entry starts: one per line, at the entry's indent.
keys=(
    "Tab, Shift+Tab"
    "Arrow keys"
    "Space"
    "Enter"
    "Menu, Shift+F10"
    "T"
    "Escape"
)
# What the language section must name: the variables the choice is read from, and its
# answers.
language=(LANGUAGE LC_ALL LC_MESSAGES LANG "C or POSIX" Japanese English)

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 MAN_KEEP_FORMATTING= man -l "$page" 2>/dev/null | col -b)
section() {
    awk -v name="$1" '/^[A-Z]/ { on = ($0 == name); next } on' <<<"$text"
}
key_section=$(section KEYS)
[ -n "$key_section" ] || fail "the page has no KEYS section"
for key in "${keys[@]}"; do
    # An entry's tag stands alone on its line, or before its text when it is short.
    if grep -Eq "^       $(sed 's/[.+]/\\&/g' <<<"$key")( +|$)" <<<"$key_section"; then
        echo "ok: the keys list $key"
    else
        fail "the keys do not list $key"
    fi
done
language_section=$(section LANGUAGE | tr -s ' \n' ' ')
[ -n "$language_section" ] || fail "the page has no LANGUAGE section"
for word in "${language[@]}"; do
    if grep -qF -- "$word" <<<"$language_section"; then
        echo "ok: the language section names $word"
    else
        fail "the language section does not name $word"
    fi
done
exit $failed
