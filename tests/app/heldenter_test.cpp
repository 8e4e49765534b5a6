// SPDX-License-Identifier: MIT
// Enter held down: the keyboard repeats it, as X11 does, with a release and a press marked as
// repeats, and only the first press counts. Held on a piece, it picks the piece once and leaves
// it picked; held on a size button, it starts one game, not a game at every repeat.
#include <QApplication>
#include <QKeyEvent>

#include "ui/common/enterkeyfilter.h"
#include "ui/main/mainwindowfixture.h"

namespace {

constexpr int kRepeats = 6;

class HeldEnter : public MainWindowFixture {
protected:
    EnterKeyFilter enter;

    HeldEnter() { QApplication::instance()->installEventFilter(&enter); }
    ~HeldEnter() override { QApplication::instance()->removeEventFilter(&enter); }

    static void Send(QWidget* widget, QEvent::Type type, bool repeat) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QApplication::sendEvent(widget, &key);
    }
    // The first press; then, for each repeat, a release and a press marked as repeats, each
    // followed by `check`; then the last release.
    static void Hold(QWidget* widget, const std::function<void(int)>& check) {
        Send(widget, QEvent::KeyPress, false);
        check(0);
        for (int i = 1; i <= kRepeats; ++i) {
            Send(widget, QEvent::KeyRelease, true);
            Send(widget, QEvent::KeyPress, true);
            check(i);
        }
        Send(widget, QEvent::KeyRelease, false);
        check(kRepeats + 1);
    }
};

TEST_F(HeldEnter, OnAPiecePicksItOnceAndLeavesItPicked) {
    startGame(3);
    const QString caption = mainWindow.piece(4)->text();
    ASSERT_FALSE(caption.isEmpty());
    mainWindow.piece(4)->setFocus();
    Hold(mainWindow.piece(4), [&](int step) {
        // A picked piece shows no number.
        EXPECT_TRUE(mainWindow.piece(4)->text().isEmpty()) << "after repeat " << step;
    });
    press(4);  // a press of its own cancels the pick
    EXPECT_EQ(mainWindow.piece(4)->text(), caption);
    EXPECT_EQ(game.moveCount(), 0);
}

TEST_F(HeldEnter, OnASizeButtonStartsOneGame) {
    startGame(2);
    swap(2, 3);  // a move that leaves the board unsolved
    ASSERT_EQ(game.moveCount(), 1);
    scriptPuzzle(3);  // draws for one game; a second would run out of them
    const int drawn = random.draws;
    mainWindow.threeButton()->setFocus();
    int drawsOfOneGame = -1;
    Hold(mainWindow.threeButton(), [&](int step) {
        if (step == 0) {
            drawsOfOneGame = random.draws - drawn;
            EXPECT_GT(drawsOfOneGame, 0) << "the first press starts a game";
        } else {
            EXPECT_EQ(random.draws - drawn, drawsOfOneGame) << "a new game at repeat " << step;
        }
    });
    EXPECT_EQ(game.boardSize(), 3);
    EXPECT_EQ(game.moveCount(), 0);
}

}  // namespace
