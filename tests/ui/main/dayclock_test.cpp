// SPDX-License-Identifier: MIT
// The program's own clock.
#include <gtest/gtest.h>

#include <ctime>

#include "ui/main/dayclock.h"

TEST(SteadyDayClock, StartsAtTheTimeOfDayAndNeverGoesBack) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const double wall = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;

    SteadyDayClock clock;
    double previous = clock.secondsSinceMidnight();
    // Within two seconds of the wall clock (or just past a midnight it went over).
    EXPECT_TRUE(std::abs(previous - wall) < 2.0 || std::abs(previous - wall - 86400.0) < 2.0)
        << previous << " " << wall;
    for (int i = 0; i < 1000; ++i) {
        const double now = clock.secondsSinceMidnight();
        EXPECT_GE(now, previous);
        previous = now;
    }
}
