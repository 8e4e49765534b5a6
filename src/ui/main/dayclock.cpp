// SPDX-License-Identifier: MIT
#include "ui/main/dayclock.h"

#include <ctime>

namespace pylko {

SteadyDayClock::SteadyDayClock() : start_(std::chrono::steady_clock::now()) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm holds whole seconds only, so the fraction is kept apart and added below.
    const auto sinceSecond = now - system_clock::from_time_t(t);
    // At 01:02:03.5 this is 3600 + 120 + 3 + 0.5 = 3723.5.
    startOfDay_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                  duration<double>(sinceSecond).count();
}

double SteadyDayClock::secondsSinceMidnight() {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return startOfDay_ + std::chrono::duration<double>(elapsed).count();
}

ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<std::uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

double ClockSeededRandom::nextFraction() {
    // The top 53 bits fill a double's mantissa exactly, so the result is never 1.0,
    // which std::generate_canonical may return through rounding.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace pylko
