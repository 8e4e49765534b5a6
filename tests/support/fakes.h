// Scripted stand-ins for the random source and the clock.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "game/gameclock.h"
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
    // One fraction that draws cell `cell` of a board of `cells` cells.
    void AddCells(std::initializer_list<int> cellsDrawn, int cells) {
        for (int c : cellsDrawn) {
            fractions.push_back((c + 0.5) / cells);
        }
    }
};

class ScriptedClock : public GameClock {
public:
    double now = 0.0;
    double secondsSinceMidnight() override { return now; }
};
