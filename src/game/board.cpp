// SPDX-License-Identifier: MIT
#include "game/board.h"

namespace pylko {

// Compares a line's hidden numbers with its shown ones: hidden 1 2 3 against shown 1 3 5 gives one
// hit and one blow. isSolved() reads only these stored counts, so recount every line a swap
// touches first.
void Board::countLine(int n, int line) {
    hits[line] = 0;
    blows[line] = 0;
    for (int j = 0; j < n; ++j) {
        const std::int16_t hidden = secret[cellOf(n, line, j)];
        if (hidden == shown[cellOf(n, line, j)]) {
            ++hits[line];
            continue;
        }
        for (int k = 0; k < n; ++k) {
            if (k != j && hidden == shown[cellOf(n, line, k)]) {
                ++blows[line];
            }
        }
    }
}

bool Board::isSolved(int n) const {
    int solvedLines = 0;
    for (int line = 0; line < 2 * n; ++line) {
        if (hits[line] == n) {
            ++solvedLines;
        }
    }
    return solvedLines == 2 * n;
}

}  // namespace pylko
