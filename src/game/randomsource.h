// SPDX-License-Identifier: MIT
// Where the game's random draws come from: fractions in [0, 1).
#pragma once

#include <cstdint>
#include <random>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A fraction u with 0 <= u < 1, uniformly distributed.
    virtual double nextFraction() = 0;
};

// The program's source: a Mersenne Twister seeded once from the clock.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed) : engine_(seed) {}
    double nextFraction() override;

private:
    std::mt19937_64 engine_;
};
