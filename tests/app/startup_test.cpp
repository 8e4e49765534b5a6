// SPDX-License-Identifier: MIT
// The program's start-up and wiring: the window with its icon and in the desktop's language,
// the one style, and the end button ending the program's event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/startup.h"
#include "support/environmentscope.h"
#include "support/uitesting.h"
#include "ui/common/focusmarkstyle.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/main/mainwindow.h"

using namespace pylko;

namespace {

int g_argc = 1;
char g_name[] = "pylko";
char* g_argv[] = {g_name, nullptr};

TEST(Startup, ShowsTheMainWindowWithItsIconAndTheEndButtonEndsTheProgram) {
    QTemporaryDir dataHome;
    testsupport::EnvironmentScope environment;
    environment.set("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    bool shown = false;
    const int rc = pylko::run(g_argc, g_argv, [&](QWidget& window) {
        shown = true;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), u"課題学習５(Quistal)");
        // The icon is there from the first paint, made of pixels the program carries: no
        // image file is read for it.
        const QList<QSize> iconSizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
        EXPECT_EQ(QApplication::windowIcon().availableSizes(), iconSizes);
        EXPECT_EQ(window.windowIcon().availableSizes(), iconSizes);
        EXPECT_EQ(QApplication::windowIcon().pixmap(16).toImage().pixel(8, 8),
                  QImage(QStringLiteral(PYLKO_ICON_16)).pixel(8, 8));
        EXPECT_FALSE(QFile::exists(QStringLiteral(":/icons"))) << "no picture files inside";
        EXPECT_EQ(QApplication::applicationName(), u"pylko");
        auto* form = qobject_cast<MainWindow*>(&window);
        ASSERT_NE(form, nullptr);
        // The help window stays open: the end button ends the program all the same.
        QTimer::singleShot(0, form, [form] {
            QTest::mouseClick(uitesting::Named<QPushButton>(*form, "helpButton"), Qt::LeftButton);
            QTest::mouseClick(uitesting::Named<QPushButton>(*form, "endButton"), Qt::LeftButton);
        });
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(rc, 0);
}

TEST(Startup, ClosingTheMainWindowWithTheHelpOpenEndsTheProgram) {
    QTemporaryDir dataHome;
    testsupport::EnvironmentScope environment;
    environment.set("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QPointer<QWidget> help;
    const int rc = pylko::run(g_argc, g_argv, [&](QWidget& window) {
        auto* form = qobject_cast<MainWindow*>(&window);
        ASSERT_NE(form, nullptr);
        QTimer::singleShot(0, form, [form, &help] {
            QTest::mouseClick(uitesting::Named<QPushButton>(*form, "helpButton"), Qt::LeftButton);
            help = uitesting::OpenWindow<HelpWindow>();
            EXPECT_TRUE(help->isVisible());
            form->close();
        });
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(help.isNull()) << "the help window went with the program";
}

// A size from the command line: the window opens on a running game of that size, its clock
// going and its pieces taking presses; without one, on no game at all.
TEST(Startup, OpensOnARunningGameOfTheSizeAskedFor) {
    QTemporaryDir dataHome;
    testsupport::EnvironmentScope environment;
    environment.set("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    for (const int size : {0, 2, 3, 4}) {
        SCOPED_TRACE(size);
        bool shown = false;
        const int rc = pylko::run(
            g_argc, g_argv,
            [&](QWidget& window) {
                shown = true;
                auto* form = qobject_cast<MainWindow*>(&window);
                ASSERT_NE(form, nullptr);
                // What the player sees of the game: pieces that take presses, as many as the
                // size asked for.
                BoardView* board = uitesting::Only<BoardView>(*form);
                EXPECT_EQ(board->piece(0)->isEnabled(), size != 0);
                if (size != 0) {
                    EXPECT_TRUE(board->piece(size * size - 1)->isVisible());
                    if (size < 4) {
                        EXPECT_FALSE(board->piece(size * size)->isVisible());
                    }
                    EXPECT_TRUE(uitesting::Named<QTimer>(*form, "clockTimer")->isActive());
                    EXPECT_TRUE(
                        uitesting::Only<BoardView>(*form)->piece(size * size - 1)->isEnabled());
                    // Space plays the game there; on a size button it would replace it.
                    EXPECT_EQ(form->focusWidget(), uitesting::Only<BoardView>(*form)->piece(0))
                        << "the focus is on the board";
                }
                QTimer::singleShot(0, form, [form] {
                    uitesting::Named<QPushButton>(*form, "endButton")->click();
                });
            },
            size);
        EXPECT_TRUE(shown);
        EXPECT_EQ(rc, 0);
    }
}

// What the main window's buttons read once the program is up, as the program itself starts:
// the words main() is given, through the whole command line. Read from inside the event loop,
// which the routine below reaches from the application's constructor, so that the test sees
// the window that the program built rather than one of its own.
struct ShownButtons {
    bool armed = false;
    bool seen = false;
    QStringList captions;
};
ShownButtons g_shown;

void readTheMainWindowsButtons() {
    if (!g_shown.armed) {
        return;
    }
    g_shown.armed = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            MainWindow* form = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                form = form != nullptr ? form : qobject_cast<MainWindow*>(window);
            }
            if (form == nullptr) {
                ADD_FAILURE() << "the program showed no main window";
                QCoreApplication::quit();
                return;
            }
            g_shown.seen = true;
            for (QPushButton* b : {uitesting::Named<QPushButton>(*form, "twoButton"),
                                   uitesting::Named<QPushButton>(*form, "helpButton"),
                                   uitesting::Named<QPushButton>(*form, "resultsButton"),
                                   uitesting::Named<QPushButton>(*form, "endButton")}) {
                g_shown.captions << b->text();
            }
            uitesting::Named<QPushButton>(*form, "endButton")->click();
        },
        Qt::QueuedConnection);
}

// An English desktop's program reads English from its first window on: the translator is in
// place before the main window is built.
TEST(Startup, TheProgramStartedOnAnEnglishDesktopShowsAnEnglishMainWindow) {
    QTemporaryDir dataHome;
    testsupport::EnvironmentScope environment;
    environment.set("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    environment.set("LANGUAGE", "en");
    environment.set("LANG", "en_US.UTF-8");
    environment.unset("LC_ALL");
    environment.unset("LC_MESSAGES");
    g_shown = {};
    g_shown.armed = true;
    qAddPreRoutine(readTheMainWindowsButtons);
    EXPECT_EQ(pylko::runCommandLine(g_argc, g_argv), 0);
    ASSERT_TRUE(g_shown.seen);
    EXPECT_EQ(g_shown.captions.join(u" | ").toStdString(), "2×2 | Help | Scores | Quit");
}

// Where no session bus is known, libdbus is told there is none and starts none; a bus that
// is known is left to it.
TEST(Startup, StartsNoSessionBusWhereNoneIsKnown) {
    struct Case {
        const char* name;
        const char* address;  // nullptr: unset
        bool busInRuntime;
        QByteArray addressAfter;
    };
    for (const Case& c :
         {Case{"none known", nullptr, false, "disabled:"},
          Case{"the user's bus", nullptr, true, ""},
          Case{"an address", "unix:path=/run/some/bus", false, "unix:path=/run/some/bus"}}) {
        SCOPED_TRACE(c.name);
        testsupport::EnvironmentScope environment;
        QTemporaryDir dir;
        environment.set("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
        if (c.busInRuntime) {
            QFile bus(dir.filePath(QStringLiteral("bus")));
            ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
        }
        if (c.address != nullptr) {
            environment.set("DBUS_SESSION_BUS_ADDRESS", c.address);
        } else {
            environment.unset("DBUS_SESSION_BUS_ADDRESS");
        }
        pylko::keepToTheSessionBus();
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), c.addressAfter);
    }
}

// The focus mark wraps the style the application made, so that the program holds one style
// instance and never builds the desktop's style twice.
TEST(Startup, TheProgramKeepsTheOneStyleTheApplicationMade) {
    QApplication app(g_argc, g_argv);
    QStyle* made = QApplication::style();
    pylko::setUpApplication(app);
    auto* style = qobject_cast<FocusMarkStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle(), made);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
