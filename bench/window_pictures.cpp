// SPDX-License-Identifier: MIT
// The windows as a player sees them, grabbed to PNG files, and two such sets compared picture
// for picture: a change that only makes the start-up cheaper must leave every pixel as it was.
// Usage: pylko_window_pictures grab DIR          (in the language the environment asks for)
//        pylko_window_pictures startup DIR       (the same, as the program's start-up made it)
//        pylko_window_pictures compare DIR DIR   (exit 1 when any picture differs)
// The main window is grabbed before the first game, in a game of each size, and after moves
// that fill the history, pick a piece and mark one; then the help and the results window.
// `startup` grabs the main window at its first paint through the program's own start-up.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/dialogs.h"
#include "app/startup.h"
#include "app/translation.h"
#include "game/game.h"
#include "game/randomsource.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/main/dayclock.h"
#include "ui/main/mainwindow.h"

using namespace pylko;

namespace {

// The same time at every run: the clock label reads the same.
class StillClock final : public DayClock {
public:
    double secondsSinceMidnight() override { return seconds; }
    double seconds = 36000;
};

bool save(QWidget* widget, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    if (!widget->grab().toImage().save(path)) {
        std::fprintf(stderr, "FAIL: could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int grab(const QDir& dir) {
    // The results window reads and keeps its file in a folder of its own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    ClockSeededRandom random(20261225);
    StillClock clock;
    Game game(random);
    MainWindow window(game, clock, dialogs::forMainWindow());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "FAIL: the main window was never shown\n");
        return 1;
    }
    bool ok = save(&window, dir, QStringLiteral("main-start"));
    for (QPushButton* size : {window.findChild<QPushButton*>(QStringLiteral("twoButton")),
                              window.findChild<QPushButton*>(QStringLiteral("threeButton")),
                              window.findChild<QPushButton*>(QStringLiteral("fourButton"))}) {
        QTest::mouseClick(size, Qt::LeftButton);
        ok = save(&window, dir, QStringLiteral("main-size-%1").arg(game.state().boardSize)) && ok;
    }
    // Four exchanges fill the history; then a pick waits, and another piece is marked.
    for (int move = 0; move < 4; ++move) {
        clock.seconds += 7;
        QTest::mouseClick(window.findChild<BoardView*>()->piece(move), Qt::LeftButton);
        QTest::mouseClick(window.findChild<BoardView*>()->piece(15 - move), Qt::LeftButton);
    }
    QTest::mouseClick(window.findChild<BoardView*>()->piece(9), Qt::RightButton);
    QTest::mouseClick(window.findChild<BoardView*>()->piece(6), Qt::LeftButton);
    clock.seconds += 1;
    const QString before = window.findChild<QLabel*>(QStringLiteral("clockLabel"))->text();
    if (!QTest::qWaitFor(
            [&] {
                return window.findChild<QLabel*>(QStringLiteral("clockLabel"))->text() != before;
            },
            3000)) {
        std::fprintf(stderr, "FAIL: the clock never showed the time played\n");
        return 1;
    }
    ok = save(&window, dir, QStringLiteral("main-played")) && ok;

    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("helpButton")), Qt::LeftButton);
    HelpWindow* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        help = help != nullptr ? help : qobject_cast<HelpWindow*>(w);
    }
    if (help == nullptr || !QTest::qWaitForWindowExposed(help)) {
        std::fprintf(stderr, "FAIL: the help window was never shown\n");
        return 1;
    }
    ok = save(help, dir, QStringLiteral("help")) && ok;
    help->hide();

    // The results window is modal: it is grabbed from inside its own event loop.
    bool resultsGrabbed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible() && QTest::qWaitForWindowExposed(modal)) {
            poll.stop();
            resultsGrabbed = save(modal, dir, QStringLiteral("results"));
            modal->close();
        }
    });
    poll.start(20);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("resultsButton")),
                      Qt::LeftButton);
    if (!resultsGrabbed) {
        std::fprintf(stderr, "FAIL: the results window was not grabbed\n");
        return 1;
    }
    return ok ? 0 : 1;
}

// Watches the main window for its first paint and grabs it once that paint is done.
class FirstPaintGrab : public QObject {
public:
    FirstPaintGrab(QWidget& window, const QDir& dir) : QObject(&window), dir_(dir) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, this, [this, window] {
                QCoreApplication::exit(save(window, dir_, QStringLiteral("startup")) ? 0 : 1);
            });
        }
        return false;
    }

private:
    QDir dir_;
};

int compare(const QDir& before, const QDir& after) {
    const QStringList names = before.entryList({QStringLiteral("*.png")}, QDir::Files);
    if (names.isEmpty()) {
        std::fprintf(stderr, "FAIL: no pictures in %s\n", qPrintable(before.path()));
        return 1;
    }
    int differing = 0;
    for (const QString& name : names) {
        const QImage a(before.filePath(name));
        const QImage b(after.filePath(name));
        const bool same = !a.isNull() && a == b;
        std::printf("%s %s\n", same ? "same     " : "DIFFERENT", qPrintable(name));
        differing += same ? 0 : 1;
    }
    return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc == 3 && QByteArrayView(argv[1]) == "startup") {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        QDir().mkpath(dir.path());
        return pylko::run(argc, argv, [dir](QWidget& window) { new FirstPaintGrab(window, dir); });
    }
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("grab")) {
        QDir().mkpath(arguments[2]);
        pylko::loadTranslation(app, pylko::interfaceLanguages());
        pylko::setUpApplication(app);
        return grab(QDir(arguments[2]));
    }
    if (arguments.size() == 4 && arguments[1] == QStringLiteral("compare")) {
        return compare(QDir(arguments[2]), QDir(arguments[3]));
    }
    std::fprintf(stderr, "usage: %s grab DIR | startup DIR | compare DIR DIR\n", argv[0]);
    return 2;
}
