// SPDX-License-Identifier: MIT
// The program's own clock, and the random source it seeds.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <set>
#include <vector>

#include "game/game.h"
#include "ui/main/dayclock.h"

using namespace pylko;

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

TEST(ClockSeededRandom, GivesEveryTwoByTwoStartButTheSolvedOne) {
    ClockSeededRandom seeded(12345);
    Game real(seeded);
    std::set<std::vector<int>> starts;
    for (int i = 0; i < 2000; ++i) {
        real.apply(NewGame{2}, 1000.0);
        std::array<int, 4> order{};  // the shown arrangement seen from the hidden one
        for (int c = 0; c < 4; ++c) {
            order[real.state().board.secret[c] - 1] = real.state().board.shown[c];
        }
        EXPECT_FALSE(real.state().isSolved());
        starts.insert({order.begin(), order.end()});
    }
    EXPECT_EQ(starts.size(), 23u);
    EXPECT_EQ(starts.count({1, 2, 3, 4}), 0u);
}

TEST(ClockSeededRandom, IsUniformAndBelowOne) {
    ClockSeededRandom seeded(7);
    std::array<int, 9> counts{};
    for (int i = 0; i < 90000; ++i) {
        const double u = seeded.nextFraction();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ++counts[static_cast<int>(u * 9)];
    }
    double chi2 = 0;
    for (int c : counts) {
        chi2 += (c - 10000.0) * (c - 10000.0) / 10000.0;
    }
    EXPECT_LT(chi2, 26.1);  // p = 0.001 with 8 degrees of freedom
}
