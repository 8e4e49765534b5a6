#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs lupdate over the program's sources into a copy of every .ts file and fails when a
# text is left without its translation: a new or changed text that nobody has translated.
# Usage: check_translations.sh LUPDATE SOURCE-DIR
set -euo pipefail
lupdate=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$source"/data/translations/*.ts; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    "$lupdate" -silent -no-obsolete -locations none "$source/src" -ts "$copy"
    untranslated=$(grep -c 'type="unfinished"' "$copy" || true)
    if [ "$untranslated" -ne 0 ]; then
        echo "$(basename "$ts"): $untranslated texts without a translation:"
        grep -B2 'type="unfinished"' "$copy" | sed -n 's|.*<source>\(.*\)</source>.*|    \1|p'
        status=1
    fi
done
exit $status
