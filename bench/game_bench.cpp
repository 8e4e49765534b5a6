// SPDX-License-Identifier: MIT
// How fast the rules run, through the one way in: a new game and one whole move.
#include <benchmark/benchmark.h>

#include <random>

#include "game/game.h"
#include "game/randomsource.h"

using namespace pylko;

namespace {

// Seeded, so every run plays the same puzzles.
class SeededRandom final : public RandomSource {
public:
    double nextFraction() override { return std::generate_canonical<double, 53>(engine_); }

private:
    std::mt19937_64 engine_{42};
};

struct Rig {
    SeededRandom random;
    Game game{random};
    double now = 1000.0;
};

// A puzzle filled and evaluated, drawn again while it comes out solved.
void BM_NewGame(benchmark::State& state) {
    Rig rig;
    const NewGame action{static_cast<std::int16_t>(state.range(0))};
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.game.apply(action, rig.now));
    }
}
BENCHMARK(BM_NewGame)->DenseRange(2, 4);

// Pick, exchange and evaluation, with the board before the swap handed back; two unrelated
// pieces are swapped back and forth so the board never comes out solved.
void BM_WholeMove(benchmark::State& state) {
    Rig rig;
    rig.game.apply(NewGame{4}, rig.now);
    for (auto _ : state) {
        rig.game.apply(Press{0}, rig.now);
        benchmark::DoNotOptimize(rig.game.apply(Press{5}, rig.now));
        const GameState& played = rig.game.state();
        if (played.phase != Phase::Playing || played.moveCount > 30000) {
            state.PauseTiming();
            rig.game.apply(NewGame{4}, rig.now);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeMove);

}  // namespace
