// SPDX-License-Identifier: MIT
// How fast the main window answers: one whole move through its widgets, and building and
// showing the window. Runs on the offscreen platform unless another one is set.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QValidator>

#include "app/accessibility.h"
#include "app/dialogs.h"
#include "game/game.h"
#include "game/randomsource.h"
#include "results/codepage932.h"
#include "ui/main/dayclock.h"
#include "ui/main/mainwindow.h"

using namespace pylko;

namespace {

struct Window {
    ClockSeededRandom random{42};
    SteadyDayClock clock;
    Game game{random};
    MainWindow mainWindow{game, clock, dialogs::forMainWindow()};
};

// Press on a piece, press on another: the exchange, the evaluation, the count labels and
// the thumbnail drawn, on a 4x4 board with the history panel full.
void BM_WindowMove(benchmark::State& state) {
    Window w;
    w.mainWindow.show();
    QTest::mouseClick(w.mainWindow.findChild<QPushButton*>(QStringLiteral("fourButton")),
                      Qt::LeftButton);
    for (auto _ : state) {
        QTest::mouseClick(w.mainWindow.findChild<BoardView*>()->piece(0), Qt::LeftButton);
        QTest::mouseClick(w.mainWindow.findChild<BoardView*>()->piece(5), Qt::LeftButton);
        if (w.game.state().isSolved() || w.game.state().moveCount > 30000) {
            state.PauseTiming();
            QTest::mouseClick(w.mainWindow.findChild<QPushButton*>(QStringLiteral("fourButton")),
                              Qt::LeftButton);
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
    QTest::mouseClick(w.mainWindow.findChild<QPushButton*>(QStringLiteral("fourButton")),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QTest::mouseClick(w.mainWindow.findChild<BoardView*>()->piece(0), Qt::LeftButton);
        QTest::mouseClick(w.mainWindow.findChild<BoardView*>()->piece(5), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (w.game.state().isSolved() || w.game.state().moveCount > 30000) {
            state.PauseTiming();
            QTest::mouseClick(w.mainWindow.findChild<QPushButton*>(QStringLiteral("fourButton")),
                              Qt::LeftButton);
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

// The name box's check, as costly as the real one's: every character through the code page.
class StoredFormValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = codepage932::storedForm(input);
        return Acceptable;
    }
};

// Resident memory of this process in megabytes.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
        }
    }
    return 0;
}

// A screen reader's insertion into the name box of a text it claims is state.range(0)
// characters long: Qt's bridge pads the text it got to that length (untouched memory), then
// asks the box's interface to insert it. Reports the time of the whole call and how much the
// resident memory grew.
void BM_NameBoxInsertion(benchmark::State& state) {
    accessibility::install();
    QLineEdit box;
    box.setValidator(new StoredFormValidator(&box));
    double grown = 0;
    for (auto _ : state) {
        box.setText(QStringLiteral("Taro"));
        QAccessibleEditableTextInterface* edit =
            QAccessible::queryAccessibleInterface(&box)->editableTextInterface();
        const double before = residentMegabytes();
        QString given(QStringLiteral("x"));
        given.resize(static_cast<qsizetype>(state.range(0)));
        edit->insertText(2, given);
        grown = std::max(grown, residentMegabytes() - before);
        benchmark::DoNotOptimize(box.text().size());
    }
    state.counters["rss_growth_MB"] = grown;
}
BENCHMARK(BM_NameBoxInsertion)
    ->Arg(100'000'000)
    ->Arg(2'147'483'647)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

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
