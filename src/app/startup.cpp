// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QTranslator>

#include "app/commandline.h"
#include "app/translation.h"
#include "game/game.h"
#include "game/randomsource.h"
#include "ui/common/enterkeyfilter.h"
#include "ui/common/focusmarkstyle.h"
#include "ui/dialogs/resultswindow.h"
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

// Qt ends a program that cannot reach a window system with a fatal message: a few lines
// meant for developers, then an abort, which leaves a core dump on some systems. While the
// application is being made, Qt's messages are held back; if it cannot be made, the player
// reads one line that says why no window opens, and the program ends with status 1. Made,
// the messages held go out as they came.
class WindowSystemWatch {
public:
    explicit WindowSystemWatch(QString noDisplay) : noDisplay_(std::move(noDisplay)) {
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
            std::fprintf(stderr, "pylko: %s\n", current_->noDisplay_.toLocal8Bit().constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
        current_->held_.push_back(
            {type, context.file, context.line, context.function, context.category, message});
    }

    static inline WindowSystemWatch* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    QString noDisplay_;
    std::vector<Held> held_;
};

// The line told when no window system can be reached, in the language of the interface: the
// application that would carry the translator is the one that cannot be made.
QString noDisplayText() {
    const char* const text =
        QT_TRANSLATE_NOOP("CommandLine", "画面につながらないため、ウィンドウを開けません。");
    const std::unique_ptr<QTranslator> translator = readTranslation(interfaceLanguages());
    const QString translated =
        translator != nullptr ? translator->translate("CommandLine", text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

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
    std::optional<WindowSystemWatch> watch(std::in_place, noDisplayText());
    QApplication app(argc, argv);
    watch.reset();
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
    // A size from the command line starts its game as the size's button does.
    if (QPushButton* button = boardSize == 2   ? mainWindow.twoButton()
                              : boardSize == 3 ? mainWindow.threeButton()
                              : boardSize == 4 ? mainWindow.fourButton()
                                               : nullptr) {
        button->click();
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
