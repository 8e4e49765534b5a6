// SPDX-License-Identifier: MIT
// How fast the main window answers: one whole move through its widgets, and building and
// showing the window. Runs on the offscreen platform unless another one is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "game/game.h"
#include "game/randomsource.h"
#include "ui/main/dayclock.h"
#include "ui/main/mainwindow.h"

namespace {

struct Window {
    ClockSeededRandom random{42};
    SteadyDayClock clock;
    Game game{random};
    MainWindow mainWindow{game, clock};
};

// Press on a piece, press on another: the exchange, the evaluation, the count labels and
// the thumbnail drawn, on a 4x4 board with the history panel full.
void BM_WindowMove(benchmark::State& state) {
    Window w;
    w.mainWindow.show();
    QTest::mouseClick(w.mainWindow.fourButton(), Qt::LeftButton);
    for (auto _ : state) {
        QTest::mouseClick(w.mainWindow.piece(0), Qt::LeftButton);
        QTest::mouseClick(w.mainWindow.piece(5), Qt::LeftButton);
        if (w.mainWindow.game().isSolved() || w.game.moveCount() > 30000) {
            state.PauseTiming();
            QTest::mouseClick(w.mainWindow.fourButton(), Qt::LeftButton);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WindowMove)->Unit(benchmark::kMicrosecond);

// The same move with the window painted after it, as a player sees it: the pieces, the
// count labels and the four thumbnails.
void BM_WindowMoveAndPaint(benchmark::State& state) {
    Window w;
    w.mainWindow.show();
    QTest::mouseClick(w.mainWindow.fourButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::mouseClick(w.mainWindow.piece(0), Qt::LeftButton);
        QTest::mouseClick(w.mainWindow.piece(5), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (w.mainWindow.game().isSolved() || w.game.moveCount() > 30000) {
            state.PauseTiming();
            QTest::mouseClick(w.mainWindow.fourButton(), Qt::LeftButton);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WindowMoveAndPaint)->Unit(benchmark::kMicrosecond);

void BM_ConstructAndShowMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        Window w;
        w.mainWindow.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.mainWindow.isVisible());
    }
}
BENCHMARK(BM_ConstructAndShowMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
