// The main window over a scripted random source and clock.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "support/fakes.h"
#include "support/uitesting.h"
#include "ui/main/mainwindow.h"

class MainWindowFixture : public testing::Test {
protected:
    // The results file of these tests lives in a directory of their own.
    QTemporaryDir dataHome;
    bool dataHomeSet = qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QString resultsPath = dataHome.filePath(QStringLiteral("pylko/pylko.rnk"));
    ScriptedRandom random;
    ScriptedClock clock;
    Game game{random, clock};
    MainWindow form{game};

    void SetUp() override {
        clock.now = 1000.0;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Scripts the draws of the next puzzle: it hides 1..N² in order and shows it with the
    // first two numbers exchanged.
    void ScriptPuzzle(int n) {
        const int cells = n * n;
        std::vector<int> draws = {0, 1, 1, 0};
        for (int c = 2; c < cells; ++c) {
            draws.push_back(c);
            draws.push_back(c);
        }
        for (int c : draws) {
            random.fractions.push_back((c + 0.5) / cells);
        }
    }
    // Starts a game of that puzzle with a size button.
    void StartGame(int n) {
        ScriptPuzzle(n);
        QPushButton* button = n == 2   ? form.twoButton()
                              : n == 3 ? form.threeButton()
                                       : form.fourButton();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Press(int piece, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(form.piece(piece), button);
    }
    void Swap(int a, int b) {
        Press(a);
        Press(b);
    }
    QRectF Logical(QWidget* w) const { return form.boardArea()->logicalGeometry(w); }
    // Swaps pieces into the hidden order until the board is solved.
    void SolveBoard() {
        const Board& board = form.game().board();
        const int cells = game.cellCount();
        for (int cell = 0; cell < cells; ++cell) {
            if (board.shown[cell] != board.secret[cell]) {
                int other = cell + 1;
                while (board.shown[other] != board.secret[cell]) {
                    ++other;
                }
                Swap(cell, other);
            }
        }
    }
};
