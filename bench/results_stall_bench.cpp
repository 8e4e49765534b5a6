// SPDX-License-Identifier: MIT
// How long the window's thread stops answering while the results file is slow: the longest
// gap between two ticks of a 1 ms timer while the results window reads a file whose every
// read takes 2 s, and while Back writes it with every flush taking 2 s (the write reads the
// file first, so the second phase holds a 2 s read and a 2 s flush). The slow disk is the
// preloaded shim of the tests; the program runs itself again with it when it is not there.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

constexpr int kSlowMs = 2000;

// The longest time the event loop went without running its 1 ms timer.
class StallMeter {
public:
    StallMeter() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(1);
        restart();
    }
    void restart() {
        longest_ = 0;
        since_.start();
    }
    qint64 longestMs() {
        tick();
        return longest_;
    }

private:
    void tick() { longest_ = std::max(longest_, since_.restart()); }
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

void BM_WindowStallOnASlowDisk(benchmark::State& state) {
    double readStall = 0;
    double writeStall = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pylko"));
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/pylko.rnk");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(240, ' ')) != 240) {
            state.SkipWithError("the results file could not be made");
            return;
        }
        file.close();
        StallMeter meter;
        ResultsWindow window({3, 1, 30}, path);
        window.show();
        if (!QTest::qWaitFor([&] { return window.session().isRead(); }, 4 * kSlowMs)) {
            state.SkipWithError("the table was not read");
            return;
        }
        readStall = static_cast<double>(meter.longestMs());
        meter.restart();
        window.findChild<QPushButton*>(QStringLiteral("backButton"))->click();
        if (!QTest::qWaitFor([&] { return !window.isVisible(); }, 4 * kSlowMs)) {
            state.SkipWithError("the entry was not stored");
            return;
        }
        writeStall = static_cast<double>(meter.longestMs());
    }
    state.counters["read_stall_ms"] = readStall;
    state.counters["write_stall_ms"] = writeStall;
}
BENCHMARK(BM_WindowStallOnASlowDisk)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
    if (std::getenv("PYLKO_SLOW_READ_MS") == nullptr) {
        const std::string slow = std::to_string(kSlowMs);
        setenv("PYLKO_SLOW_READ_MS", slow.c_str(), 1);
        setenv("PYLKO_SLOW_SYNC_MS", slow.c_str(), 1);
        setenv("LD_PRELOAD", PYLKO_SLOW_DISK, 1);
        // A sanitized build lets the shim come before its runtime.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options =
            std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
        setenv("ASAN_OPTIONS", options.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("the benchmark could not run itself on the slow disk");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
