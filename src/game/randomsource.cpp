// SPDX-License-Identifier: MIT
#include "game/randomsource.h"

#include <chrono>

ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

double ClockSeededRandom::nextFraction() {
    // The top 53 bits fill a double's mantissa exactly, so the result is never 1.0,
    // which std::generate_canonical may return through rounding.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}
