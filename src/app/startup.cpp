// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <cstdio>

#include <QApplication>
#include <QIcon>

#include "app/commandline.h"
#include "app/translation.h"
#include "game/game.h"
#include "game/randomsource.h"
#include "ui/common/enterkeyfilter.h"
#include "ui/common/focusmarkstyle.h"
#include "ui/main/accessibility.h"
#include "ui/main/dayclock.h"
#include "ui/main/mainwindow.h"

// The icon's resource lives in a static library: it must be pulled in by name, from outside
// any namespace.
static void initResources() {
    Q_INIT_RESOURCE(pylko);
}

namespace pylko {

namespace {

// The icon drawn for each size a title bar or task bar asks for, up to 64 pixels; the desktop
// takes the installed icons for anything larger.
void setWindowIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

// The icon costs the loading of the image plugins and five PNGs decoded, and nothing of it
// shows inside the window: the player sees the window first, and the icon a moment later.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    setWindowIcon();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void setUpApplication(QApplication& app) {
    // Every window: a focus mark that shows on every background, Enter on a focused button
    // presses it, and what screen readers see of the board. The mark wraps the style the
    // application has already made, so that the program holds one.
    QApplication::setStyle(new FocusMarkStyle(QApplication::style()));
    app.installEventFilter(new EnterKeyFilter(&app));
    accessibility::install();
}

int run(int argc, char* argv[], const std::function<void(QWidget&)>& onShown, int boardSize) {
    QApplication app(argc, argv);
    initResources();
    QApplication::setApplicationName(QStringLiteral("pylko"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.pylko.Pylko"));
    loadTranslation(app, interfaceLanguages());
    setUpApplication(app);

    ClockSeededRandom random;
    SteadyDayClock clock;
    Game game(random);
    MainWindow mainWindow(game, clock);
    // The end button and the main window's frame end the program at once, whatever other
    // window is open.
    QObject::connect(&mainWindow, &MainWindow::endRequested, &app, &QCoreApplication::quit);
    new IconAfterFirstPaint(mainWindow);
    mainWindow.show();
    if (boardSize == 2 || boardSize == 3 || boardSize == 4) {
        mainWindow.startGame(boardSize);
    }
    if (onShown) {
        onShown(mainWindow);
    }
    return QApplication::exec();
}

int runCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CommandLine line = parseCommandLine(arguments);
    if (line.outcome == CommandLine::Outcome::Play) {
        return run(argc, argv, {}, line.boardSize);
    }
    // The texts in the user's language: an application without a window system carries the
    // translator.
    QCoreApplication app(argc, argv);
    loadTranslation(app, interfaceLanguages());
    line = parseCommandLine(arguments);
    const bool error = line.outcome == CommandLine::Outcome::Error;
    std::fputs(line.message.toLocal8Bit().constData(), error ? stderr : stdout);
    return error ? CommandLine::kUsageError : 0;
}

}  // namespace pylko
