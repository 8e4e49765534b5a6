#include "game/board.h"

void Board::CountLine(int n, int line) {
    hits[line] = 0;
    blows[line] = 0;
    for (int j = 0; j < n; ++j) {
        const std::int16_t hidden = secret[CellOf(n, line, j)];
        if (hidden == shown[CellOf(n, line, j)]) {
            ++hits[line];
            continue;
        }
        for (int k = 0; k < n; ++k) {
            if (k != j && hidden == shown[CellOf(n, line, k)]) {
                ++blows[line];
            }
        }
    }
}

bool Board::IsSolved(int n) const {
    int solvedLines = 0;
    for (int line = 0; line < 2 * n; ++line) {
        if (hits[line] == n) {
            ++solvedLines;
        }
    }
    return solvedLines == 2 * n;
}
