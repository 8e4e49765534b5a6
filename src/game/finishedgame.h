// SPDX-License-Identifier: MIT
// A game that the player has just completed, on its way from the board to the results.
#pragma once

#include <cstdint>

namespace pylko {

struct FinishedGame {
    std::int16_t boardSize = 3;       // N of the N x N board: 2, 3 or 4
    std::int16_t moveCount = 0;       // swaps it took
    std::int16_t elapsedSeconds = 0;  // its time in whole seconds; 0: no game waits to be entered

    friend bool operator==(const FinishedGame&, const FinishedGame&) = default;
};

}  // namespace pylko
