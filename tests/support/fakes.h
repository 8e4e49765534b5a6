// SPDX-License-Identifier: MIT
// A scripted stand-in for the random source, and the scripts that several suites replay.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <initializer_list>

#include "game/randomsource.h"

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
    void addCells(std::initializer_list<int> cellsDrawn, int cells) {
        for (int c : cellsDrawn) {
            fractions.push_back((c + 0.5) / cells);
        }
    }
};

namespace scripts {

// The 32 draws of a 4x4 puzzle that hides 1..16 in order and shows them the other way round:
// number v goes to hidden cell v-1 and to shown cell 16-v.
inline constexpr std::initializer_list<int> kFourByFourReversed = {
    0, 15, 1, 14, 2,  13, 3,  12, 4,  11, 5,  10, 6,  9, 7,  8,  //
    8, 7,  9, 6,  10, 5,  11, 4,  12, 3,  13, 2,  14, 1, 15, 0};

// 2x2: hidden 1 2 / 3 4, shown 2 1 / 3 4; one swap of cells 0 and 1 solves it.
inline constexpr std::initializer_list<int> kTwoByTwoFirstPairSwapped = {0, 1, 1, 0, 2, 2, 3, 3};

// 3x3: hidden 1..9 in order, shown with 1 and 2 exchanged.
inline constexpr std::initializer_list<int> kThreeByThreeFirstPairSwapped = {
    0, 1, 1, 0, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};

}  // namespace scripts
