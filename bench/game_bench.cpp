// How fast the rules run: evaluation, puzzle generation and one whole move.
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game/gameclock.h"
#include "game/randomsource.h"

namespace {

struct Rig {
    ClockSeededRandom random{42};
    SteadyDayClock clock;
    Game game{random, clock};
};

void BM_EvaluateBoard(benchmark::State& state) {
    Rig rig;
    rig.game.sizeClick(static_cast<std::int16_t>(state.range(0)));
    for (auto _ : state) {
        rig.game.evaluateBoard();
        benchmark::DoNotOptimize(rig.game.board().hits);
    }
}
BENCHMARK(BM_EvaluateBoard)->DenseRange(2, 4);

void BM_NewPuzzle(benchmark::State& state) {
    Rig rig;
    rig.game.sizeClick(static_cast<std::int16_t>(state.range(0)));
    for (auto _ : state) {
        rig.game.newPuzzle();
        benchmark::DoNotOptimize(rig.game.board().shown);
    }
}
BENCHMARK(BM_NewPuzzle)->DenseRange(2, 4);

// Pick, exchange, evaluation and the history call; two unrelated pieces are swapped back
// and forth so the board never comes out solved.
void BM_WholeMove(benchmark::State& state) {
    Rig rig;
    rig.game.sizeClick(4);
    for (auto _ : state) {
        rig.game.mouseDown(0, MouseButton::Left);
        rig.game.mouseDown(5, MouseButton::Left);
        if (rig.game.isSolved() || rig.game.moveCount() > 30000) {
            state.PauseTiming();
            rig.game.newPuzzle();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeMove);

}  // namespace
