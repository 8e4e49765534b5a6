// SPDX-License-Identifier: MIT
// How fast the rules run: evaluation, puzzle generation and one whole move.
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game/randomsource.h"

namespace {

struct Rig {
    ClockSeededRandom random{42};
    Game game{random};
    double now = 1000.0;
};

void BM_EvaluateBoard(benchmark::State& state) {
    Rig rig;
    rig.game.apply(NewGame{static_cast<std::int16_t>(state.range(0))}, rig.now);
    for (auto _ : state) {
        rig.game.evaluateBoard();
        benchmark::DoNotOptimize(rig.game.board().hits);
    }
}
BENCHMARK(BM_EvaluateBoard)->DenseRange(2, 4);

void BM_NewPuzzle(benchmark::State& state) {
    Rig rig;
    rig.game.apply(NewGame{static_cast<std::int16_t>(state.range(0))}, rig.now);
    for (auto _ : state) {
        rig.game.newPuzzle(rig.now);
        benchmark::DoNotOptimize(rig.game.board().shown);
    }
}
BENCHMARK(BM_NewPuzzle)->DenseRange(2, 4);

// Pick, exchange and evaluation, with the board before the swap handed back; two unrelated
// pieces are swapped back and forth so the board never comes out solved.
void BM_WholeMove(benchmark::State& state) {
    Rig rig;
    rig.game.apply(NewGame{4}, rig.now);
    for (auto _ : state) {
        rig.game.apply(Press{0}, rig.now);
        benchmark::DoNotOptimize(rig.game.apply(Press{5}, rig.now));
        if (rig.game.isSolved() || rig.game.moveCount() > 30000) {
            state.PauseTiming();
            rig.game.newPuzzle(rig.now);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeMove);

}  // namespace
