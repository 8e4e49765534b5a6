// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/commandline.h"
#include "app/translation.h"
#include "game/game.h"
#include "game/randomsource.h"
#include "ui/common/enterkeyfilter.h"
#include "ui/common/focusmarkstyle.h"
#include "ui/main/accessibility.h"
#include "ui/main/dayclock.h"
#include "ui/main/mainwindow.h"

namespace pylko {

namespace {

struct IconPixels {
    int side;
    const unsigned int* pixels;  // premultiplied ARGB, row by row
};
#include "iconpixels.inc"

// The icon for each size a title bar or task bar asks for, up to 64 pixels; the desktop takes
// the installed icons for anything larger. Its pixels are in the program, so setting it costs
// no image file, no decoder and no image plugin, and it is there from the first paint.
void setWindowIcon() {
    QIcon icon;
    for (const IconPixels& picture : kIconPixels) {
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.side,
                           picture.side, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace

// Without a session bus to join, libdbus would start one through dbus-launch for the
// accessibility bridge, pay for it at every start, and leave it running after the program.
// A screen reader brings its session with it, so without one there is nothing to reach.
void keepToTheSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) {
        return;  // the user's bus, which libdbus finds there by itself
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void setUpApplication(QApplication& app) {
    // Every window: a focus mark that shows on every background, Enter on a focused button
    // presses it, and what screen readers see of the board. The mark wraps the style the
    // application has already made, so that the program holds one.
    QApplication::setStyle(new FocusMarkStyle(QApplication::style()));
    app.installEventFilter(new EnterKeyFilter(&app));
    accessibility::install();
}

int run(int argc, char* argv[], const std::function<void(QWidget&)>& onShown, int boardSize) {
    keepToTheSessionBus();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pylko"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.pylko.Pylko"));
    loadTranslation(app, interfaceLanguages());
    setUpApplication(app);
    setWindowIcon();

    ClockSeededRandom random;
    SteadyDayClock clock;
    Game game(random);
    MainWindow mainWindow(game, clock);
    // The end button and the main window's frame end the program at once, whatever other
    // window is open.
    QObject::connect(&mainWindow, &MainWindow::endRequested, &app, &QCoreApplication::quit);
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
