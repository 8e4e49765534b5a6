// SPDX-License-Identifier: MIT
// The main window over a scripted random source and a scripted day clock, with its results
// file in a folder of its own, and the presses that play it: what the main window's tests and
// the dialogs' tests, which open the dialogs from it, both drive.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <QTemporaryDir>
#include <QTest>

#include "app/accessibility.h"
#include "app/dialogs.h"
#include "support/environmentscope.h"
#include "support/fakes.h"
#include "support/uitesting.h"
#include "ui/main/dayclock.h"
#include "ui/main/mainwindow.h"

namespace pylko {

// Gives the time it was set to.
class ScriptedDayClock : public DayClock {
public:
    double now = 0.0;
    double secondsSinceMidnight() override { return now; }
};

// Installed before the window is made, as the program does: an interface, once made for a
// widget, stays. A fixture that reads the screen readers' view derives from it first.
struct AccessibilityInstalled {
    AccessibilityInstalled() { accessibility::install(); }
};

namespace testsupport {

// The window opens the dialogs as the program does.
class WindowUnderTest {
protected:
    // The results file of these tests lives in a directory of their own.
    QTemporaryDir dataHome;
    EnvironmentScope environment;
    QString resultsPath = dataHome.filePath(QStringLiteral("pylko/pylko.rnk"));
    ScriptedRandom random;
    ScriptedDayClock clock;
    Game game{random};
    MainWindow mainWindow{game, clock, dialogs::forMainWindow()};

    WindowUnderTest() { environment.set("XDG_DATA_HOME", dataHome.path().toLocal8Bit()); }

    // Shows the window at the clock's 1000th second of the day.
    void showWindow() {
        clock.now = 1000.0;
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }

    QPushButton* sizeButton(int n) const {
        return n == 2   ? uitesting::Named<QPushButton>(mainWindow, "twoButton")
               : n == 3 ? uitesting::Named<QPushButton>(mainWindow, "threeButton")
                        : uitesting::Named<QPushButton>(mainWindow, "fourButton");
    }
    // Starts a game of that puzzle with a size button.
    void startGame(int n) {
        random.addFirstPairSwapped(n);
        QTest::mouseClick(sizeButton(n), Qt::LeftButton);
    }
    void press(int piece, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(uitesting::Only<BoardView>(mainWindow)->piece(piece), button);
    }
    void swap(int a, int b) {
        press(a);
        press(b);
    }
    QRectF logical(QWidget* w) const {
        return uitesting::Only<BoardView>(mainWindow)->logicalGeometry(w);
    }
    // Swaps pieces into the hidden order until the board is solved, then lets the end of the
    // game run: the message box and the results window, which open once the last press has
    // returned, and which the test answers with uitesting::WhenModalOpens.
    void solveBoard() {
        const Board& board = game.state().board;
        const int cells = game.state().cellCount();
        for (int cell = 0; cell < cells; ++cell) {
            if (board.shown[cell] != board.secret[cell]) {
                int other = cell + 1;
                while (board.shown[other] != board.secret[cell]) {
                    ++other;
                }
                swap(cell, other);
            }
        }
        QCoreApplication::processEvents();
    }
};

}  // namespace testsupport

}  // namespace pylko
