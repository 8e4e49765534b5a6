// SPDX-License-Identifier: MIT
// Boards written as small pictures, row by row with rows parted by "/": "2 1 / 3 4".
#pragma once

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/board.h"

namespace pylko {

namespace testsupport {

// Fills the front of `cells` with the numbers of `picture`.
inline void fillCells(std::array<std::int16_t, Board::kMaxCells>& cells,
                      const std::string& picture) {
    std::istringstream in(picture);
    std::string word;
    int i = 0;
    while (in >> word) {
        if (word != "/") {
            cells[i++] = static_cast<std::int16_t>(std::stoi(word));
        }
    }
}

// The first n*n cells as a picture.
inline std::string cellsPicture(const std::array<std::int16_t, Board::kMaxCells>& cells, int n) {
    std::string picture;
    for (int k = 0; k < n * n; ++k) {
        if (k > 0) {
            picture += k % n == 0 ? " / " : " ";
        }
        picture += std::to_string(cells[k]);
    }
    return picture;
}

// The counts of lines 0..2N-1, the rows and then the columns: "1 3 3 | 2 2 3".
inline std::string linesPicture(const std::array<std::int16_t, Board::kMaxLines>& lines, int n) {
    std::string picture;
    for (int line = 0; line < 2 * n; ++line) {
        if (line > 0) {
            picture += line == n ? " | " : " ";
        }
        picture += std::to_string(lines[line]);
    }
    return picture;
}

// A board of size n from its hidden and shown pictures, evaluated.
inline Board makeBoard(int n, const std::string& secret, const std::string& shown) {
    Board b;
    fillCells(b.secret, secret);
    fillCells(b.shown, shown);
    for (int line = 0; line < 2 * n; ++line) {
        b.countLine(n, line);
    }
    return b;
}

}  // namespace testsupport

}  // namespace pylko
