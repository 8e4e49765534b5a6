// SPDX-License-Identifier: MIT
// The board: the hidden and the shown arrangement and the counts of every line.
#pragma once

#include <array>
#include <cstdint>

namespace pylko {

// Cells are numbered row by row (cell r*N + c); lines 0..N-1 are the rows and lines
// N..2N-1 the columns. The arrays hold a 4x4 board; a smaller board uses their front and
// leaves the rest as an earlier, larger game left it.
struct Board {
    static constexpr int kMaxCells = 16;
    static constexpr int kMaxLines = 8;

    std::array<std::int16_t, kMaxCells> secret{};  // the hidden number of each cell
    std::array<std::int16_t, kMaxCells> shown{};   // the number on the piece of each cell
    std::array<std::int16_t, kMaxLines> hits{};    // hits of each line
    std::array<std::int16_t, kMaxLines> blows{};   // blows of each line

    // The cell at position j (0..N-1) of line L.
    static int cellOf(int n, int line, int j) {
        return line < n ? line * n + j : (line - n) + j * n;
    }

    // Recounts hits(line) and blows(line) from secret and shown.
    void countLine(int n, int line);

    // True when every line has N hits, by the counts of the last evaluation.
    bool isSolved(int n) const;

    friend bool operator==(const Board&, const Board&) = default;
};

}  // namespace pylko
