// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTranslator>

#include "app/accessibility.h"
#include "app/commandline.h"
#include "app/dialogs.h"
#include "app/translation.h"
#include "game/game.h"
#include "game/randomsource.h"
#include "ui/common/enterkeyfilter.h"
#include "ui/common/focusmarkstyle.h"
#include "ui/dialogs/resultswindow.h"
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

// The line told when no window system can be reached, in the language of the interface: the
// application that would carry the translator is the one that cannot be made. Looked up only
// then, so that a start that reaches its display reads no translation twice.
QString noDisplayText() {
    const char* const text =
        QT_TRANSLATE_NOOP("CommandLine", "画面につながらないため、ウィンドウを開けません。");
    const std::unique_ptr<QTranslator> translator = readTranslation(interfaceLanguages());
    const QString translated =
        translator != nullptr ? translator->translate("CommandLine", text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

// Qt ends a program that cannot reach a window system with a fatal message: a few lines
// meant for developers, then an abort, which leaves a core dump on some systems. While the
// application is being made, Qt's messages are held back; if it cannot be made, the player
// reads one line that says why no window opens, and the program ends with status 1. Made,
// the messages held go out as they came.
class WindowSystemWatch {
public:
    WindowSystemWatch() {
        current_ = this;
        previous_ = qInstallMessageHandler(&hold);
    }
    ~WindowSystemWatch() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
        for (const Held& held : held_) {
            const QMessageLogContext context(held.file, held.line, held.function, held.category);
            qt_message_output(held.type, context, held.message);
        }
    }
    WindowSystemWatch(const WindowSystemWatch&) = delete;
    WindowSystemWatch& operator=(const WindowSystemWatch&) = delete;

private:
    struct Held {
        QtMsgType type;
        const char* file;  // the context's texts are Qt's own literals, which stay
        int line;
        const char* function;
        const char* category;
        QString message;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "pylko: %s\n", noDisplayText().toLocal8Bit().constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
        current_->held_.push_back(
            {type, context.file, context.line, context.function, context.category, message});
    }

    static inline WindowSystemWatch* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    std::vector<Held> held_;
};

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
    std::optional<WindowSystemWatch> watch(std::in_place);
    QApplication app(argc, argv);
    watch.reset();
    QApplication::setApplicationName(QStringLiteral("pylko"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.pylko.Pylko"));
    loadTranslation(app, interfaceLanguages());
    setUpApplication(app);
    setWindowIcon();

    ClockSeededRandom random;
    SteadyDayClock clock;
    Game game(random);
    MainWindow mainWindow(game, clock, dialogs::forMainWindow());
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
    const int code = QApplication::exec();
    ResultsWindow::finishStoring();  // a result on its way to the disk gets there first
    return code;
}

int runCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CommandLine line = parseCommandLine(arguments);
    if (line.outcome == CommandLine::Request::Play) {
        return run(argc, argv, {}, line.boardSize);
    }
    // The texts in the user's language: an application without a window system carries the
    // translator.
    QCoreApplication app(argc, argv);
    loadTranslation(app, interfaceLanguages());
    line = parseCommandLine(arguments);
    const bool error = line.outcome == CommandLine::Request::Error;
    std::fputs(line.message.toLocal8Bit().constData(), error ? stderr : stdout);
    return error ? CommandLine::kUsageError : 0;
}

}  // namespace pylko
