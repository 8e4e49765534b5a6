// How fast the main window answers: one whole move through its widgets, and building and
// showing the window. Runs on the offscreen platform unless another one is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "game/game.h"
#include "game/gameclock.h"
#include "game/randomsource.h"
#include "ui/main/mainwindow.h"

namespace {

struct Window {
    ClockSeededRandom random{42};
    SteadyDayClock clock;
    Game game{random, clock};
    MainWindow form{game};
};

// Press on a piece, press on another: the exchange, the evaluation, the count labels and
// the thumbnail drawn, on a 4x4 board with the history panel full.
void BM_WindowMove(benchmark::State& state) {
    Window w;
    w.form.show();
    QTest::mouseClick(w.form.fourButton(), Qt::LeftButton);
    for (auto _ : state) {
        QTest::mouseClick(w.form.piece(0), Qt::LeftButton);
        QTest::mouseClick(w.form.piece(5), Qt::LeftButton);
        if (w.form.game().isSolved() || w.game.moveCount() > 30000) {
            state.PauseTiming();
            QTest::mouseClick(w.form.fourButton(), Qt::LeftButton);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WindowMove)->Unit(benchmark::kMicrosecond);

void BM_ConstructAndShowForm1(benchmark::State& state) {
    for (auto _ : state) {
        Window w;
        w.form.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.form.isVisible());
    }
}
BENCHMARK(BM_ConstructAndShowForm1)->Unit(benchmark::kMillisecond);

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
