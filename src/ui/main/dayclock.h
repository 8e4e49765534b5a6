// SPDX-License-Identifier: MIT
// The clock the main window reads and tells the game, seconds since midnight with a fraction,
// and the program's random source, which the clock seeds.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

#include "game/randomsource.h"

namespace pylko {

class DayClock {
public:
    virtual ~DayClock() = default;
    virtual double secondsSinceMidnight() = 0;
};

// The program's clock. It reads the local time of day once, when it is made, and counts on
// from there with the steady clock, so it goes on past 86400 after midnight and does not
// jump when the system time is changed.
class SteadyDayClock final : public DayClock {
public:
    SteadyDayClock();
    double secondsSinceMidnight() override;

private:
    double startOfDay_;  // seconds since midnight when the clock was made
    std::chrono::steady_clock::time_point start_;
};

// The program's random source: a Mersenne Twister seeded once from the clock.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed) : engine_(seed) {}
    double nextFraction() override;

private:
    std::mt19937_64 engine_;
};

}  // namespace pylko
