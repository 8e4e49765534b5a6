// SPDX-License-Identifier: MIT
// Where the game's random draws come from: fractions in [0, 1). The program's source, seeded
// from the clock, lives with the interface's clock; the tests script their own.
#pragma once

namespace pylko {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A fraction u with 0 <= u < 1, uniformly distributed.
    virtual double nextFraction() = 0;
};

}  // namespace pylko
