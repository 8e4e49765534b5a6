// SPDX-License-Identifier: MIT
// A scripted stand-in for the random source, and the scripts that several suites replay.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <vector>

#include "game/randomsource.h"

namespace pylko {

// Gives the fractions it was handed, in order; running out is a test failure.
class ScriptedRandom : public RandomSource {
public:
    std::deque<double> fractions;
    int draws = 0;

    double nextFraction() override {
        ++draws;
        if (fractions.empty()) {
            ADD_FAILURE() << "the game drew more random numbers than scripted";
            // Fractions that reach every cell in turn, so that the failing test still ends.
            return std::fmod(draws * 0.6180339887, 1.0);
        }
        const double u = fractions.front();
        fractions.pop_front();
        return u;
    }
    // One fraction for each cell drawn, on a board of `cells` cells.
    void addCells(const std::vector<int>& cellsDrawn, int cells) {
        for (int c : cellsDrawn) {
            fractions.push_back((c + 0.5) / cells);
        }
    }
    // The draws of an N x N puzzle that hides 1..N*N in order and shows it with the first two
    // numbers exchanged: one swap of cells 0 and 1 solves it.
    void addFirstPairSwapped(int boardSize);
};

namespace scripts {

// The 32 draws of a 4x4 puzzle that hides 1..16 in order and shows them the other way round:
// number v goes to hidden cell v-1 and to shown cell 16-v.
inline constexpr std::initializer_list<int> kFourByFourReversed = {
    0, 15, 1, 14, 2,  13, 3,  12, 4,  11, 5,  10, 6,  9, 7,  8,  //
    8, 7,  9, 6,  10, 5,  11, 4,  12, 3,  13, 2,  14, 1, 15, 0};

// Number 1 to hidden cell 0 and shown cell 1, number 2 to hidden cell 1 and shown cell 0,
// every other number v to cell v-1 of both.
inline std::vector<int> firstPairSwapped(int boardSize) {
    std::vector<int> draws = {0, 1, 1, 0};
    for (int c = 2; c < boardSize * boardSize; ++c) {
        draws.push_back(c);
        draws.push_back(c);
    }
    return draws;
}

}  // namespace scripts

inline void ScriptedRandom::addFirstPairSwapped(int boardSize) {
    addCells(scripts::firstPairSwapped(boardSize), boardSize * boardSize);
}

}  // namespace pylko
