// SPDX-License-Identifier: MIT
// Memory over repeated openings of the results window: the window is built, shown, painted
// and closed 20 times (or as often as the first argument says) over one main window, as a player
// opens it after game upon game, and the heap in use and the resident memory are read after each
// closing. Flat is the goal: what one opening leaves behind, every later one reuses. Runs on the
// offscreen platform unless another one is set.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "results/resultsfile.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

long residentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

double heapKiB() {
    return static_cast<double>(mallinfo2().uordblks) / 1024.0;
}

// One opening as the main window makes it: modal over the main window, closed once it has
// been painted.
void openAndClose(QWidget& mainWindow, const QString& path, int opening) {
    // A game that ranks now and then, so the name entry shows in some openings.
    const FinishedGame game{static_cast<std::int16_t>(2 + opening % 3),
                            static_cast<std::int16_t>(10 + opening),
                            static_cast<std::int16_t>(30 + opening)};
    ResultsWindow window(game, path, &mainWindow);
    QTimer::singleShot(0, &window, [&window] {
        if (!QTest::qWaitForWindowExposed(&window)) {
            std::fprintf(stderr, "the results window was never shown\n");
        }
        window.repaint();
        window.reject();
    });
    window.exec();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    pylko::setUpApplication(app);
    QWidget mainWindow;
    mainWindow.resize(743, 537);
    mainWindow.show();
    if (!QTest::qWaitForWindowExposed(&mainWindow)) {
        std::fprintf(stderr, "FAIL: the main window was never shown\n");
        return 1;
    }
    const QString path = ResultsFile::defaultPath();
    // 20 openings, or as many as the first argument says.
    const int openings = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    std::vector<double> heap(openings + 1);
    std::vector<long> resident(openings + 1);
    for (int i = 1; i <= openings; ++i) {
        openAndClose(mainWindow, path, i);
        heap[i] = heapKiB();
        resident[i] = residentKiB();
        std::printf("opening %2d: heap in use %8.1f KiB, resident %6ld KiB\n", i, heap[i],
                    resident[i]);
    }
    // The first opening loads what every window needs once (fonts, the style's first pixmaps).
    std::printf(
        "\nfrom opening 1 to %d: heap %+.1f KiB (%+.2f KiB per opening), resident %+ld KiB\n",
        openings, heap[openings] - heap[1], (heap[openings] - heap[1]) / (openings - 1),
        resident[openings] - resident[1]);
    return 0;
}
