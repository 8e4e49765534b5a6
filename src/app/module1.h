// The state that the windows share: the board size, the move count, the time of a
// game just finished.
#pragma once

#include <cstdint>

struct Module1 {
    std::int16_t boardSize = 3;       // N of the N x N board: 2, 3 or 4
    std::int16_t moveCount = 0;       // swaps made in the current game
    std::int16_t elapsedSeconds = 0;  // non-zero only from completion until the results load
};
