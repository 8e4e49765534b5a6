// SPDX-License-Identifier: MIT
// The main window over a scripted random source and clock.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "support/environmentscope.h"
#include "support/fakes.h"
#include "support/uitesting.h"
#include "ui/main/accessibility.h"
#include "ui/main/dayclock.h"
#include "ui/main/mainwindow.h"

// Gives the time it was set to.
class ScriptedClock : public DayClock {
public:
    double now = 0.0;
    double secondsSinceMidnight() override { return now; }
};

// Installed before the window is made, as the program does: an interface, once made for a
// widget, stays. A fixture that reads the screen readers' view derives from it first.
struct AccessibilityInstalled {
    AccessibilityInstalled() { accessibility::install(); }
};

class MainWindowFixture : public testing::Test {
protected:
    // The results file of these tests lives in a directory of their own.
    QTemporaryDir dataHome;
    testsupport::EnvironmentScope environment;
    QString resultsPath = dataHome.filePath(QStringLiteral("pylko/pylko.rnk"));
    ScriptedRandom random;
    ScriptedClock clock;
    Game game{random};
    MainWindow mainWindow{game, clock};

    MainWindowFixture() { environment.set("XDG_DATA_HOME", dataHome.path().toLocal8Bit()); }

    void SetUp() override {
        clock.now = 1000.0;
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    }

    QPushButton* sizeButton(int n) const {
        return n == 2   ? mainWindow.twoButton()
               : n == 3 ? mainWindow.threeButton()
                        : mainWindow.fourButton();
    }
    // Starts a game of that puzzle with a size button.
    void startGame(int n) {
        random.addFirstPairSwapped(n);
        QTest::mouseClick(sizeButton(n), Qt::LeftButton);
    }
    void press(int piece, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(mainWindow.piece(piece), button);
    }
    void swap(int a, int b) {
        press(a);
        press(b);
    }
    QRectF logical(QWidget* w) const { return mainWindow.boardView()->logicalGeometry(w); }
    // Swaps pieces into the hidden order until the board is solved, then lets the end of the
    // game run: the message box and the results window, which open once the last press has
    // returned, and which the test answers with uitesting::WhenModalOpens.
    void solveBoard() {
        const Board& board = mainWindow.game().state().board;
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
