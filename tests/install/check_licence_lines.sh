#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source, script and CMake file of the repository says its licence in its first lines
# (after the #! line of a script), so that a file copied elsewhere still carries it.
# Usage: check_licence_lines.sh SOURCE-DIR
set -euo pipefail
cd "$1"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "FAIL: $1 is not a git checkout, so its files cannot be listed"
    exit 1
fi
missing=0
while IFS= read -r file; do
    if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
        echo "FAIL: $file has no SPDX-License-Identifier: MIT line at its top"
        missing=1
    fi
done < <(git ls-files -- '*.cpp' '*.h' '*.py' '*.sh' '*.cmake' '*.qrc' 'CMakeLists.txt' \
                          '*/CMakeLists.txt' '.ci/run')
[ "$missing" -eq 0 ] && echo "ok: every source, script and CMake file names its licence"
exit "$missing"
