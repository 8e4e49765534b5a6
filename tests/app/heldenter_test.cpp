// SPDX-License-Identifier: MIT
// A key held down: the keyboard repeats it, as X11 does, with a release and a press marked as
// repeats, and only the first press counts. Held on a piece, Enter or Space picks the piece once
// and leaves it picked, and the menu key marks it once; held on a size button, Enter or Space
// starts one game, not a game at every repeat.
#include <QApplication>
#include <QKeyEvent>

#include "support/namedcase.h"
#include "ui/common/enterkeyfilter.h"
#include "ui/main/mainwindowfixture.h"

using namespace pylko;

namespace {

constexpr int kRepeats = 6;

struct HeldKey : testsupport::NamedCase {
    Qt::Key key;
    const char* text;
};

const HeldKey kHeldKeys[] = {
    {{"Enter"}, Qt::Key_Return, "\r"},
    {{"Space"}, Qt::Key_Space, " "},
};

void Send(QWidget* widget, QEvent::Type type, Qt::Key key, const char* text, bool repeat) {
    QKeyEvent event(type, key, Qt::NoModifier, QString::fromLatin1(text), repeat);
    QApplication::sendEvent(widget, &event);
}

// The first press; then, for each repeat, a release and a press marked as repeats, each
// followed by `check`; then the last release.
void Hold(QWidget* widget, Qt::Key key, const char* text, const std::function<void(int)>& check) {
    Send(widget, QEvent::KeyPress, key, text, false);
    check(0);
    for (int i = 1; i <= kRepeats; ++i) {
        Send(widget, QEvent::KeyRelease, key, text, true);
        Send(widget, QEvent::KeyPress, key, text, true);
        check(i);
    }
    Send(widget, QEvent::KeyRelease, key, text, false);
    check(kRepeats + 1);
}

// Keys as the whole program gets them, through its application-wide filter.
class HeldKeys : public MainWindowFixture {
protected:
    EnterKeyFilter enter;

    HeldKeys() { QApplication::instance()->installEventFilter(&enter); }
    ~HeldKeys() override { QApplication::instance()->removeEventFilter(&enter); }
};

class Held : public HeldKeys, public testing::WithParamInterface<HeldKey> {
protected:
    void Hold(QWidget* widget, const std::function<void(int)>& check) {
        ::Hold(widget, GetParam().key, GetParam().text, check);
    }
};

TEST_P(Held, OnAPiecePicksItOnceAndLeavesItPicked) {
    startGame(3);
    const QString caption = uitesting::Only<BoardView>(mainWindow)->piece(4)->text();
    ASSERT_FALSE(caption.isEmpty());
    uitesting::Only<BoardView>(mainWindow)->piece(4)->setFocus();
    Hold(uitesting::Only<BoardView>(mainWindow)->piece(4), [&](int step) {
        // A picked piece shows no number.
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(4)->text().isEmpty())
            << "after repeat " << step;
    });
    press(4);  // a press of its own cancels the pick
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), caption);
    EXPECT_EQ(game.state().moveCount, 0);
}

// Enter starts the game at its press, Space at its release, as a push button does.
TEST_P(Held, OnASizeButtonStartsOneGame) {
    startGame(2);
    swap(2, 3);  // a move that leaves the board unsolved
    ASSERT_EQ(game.state().moveCount, 1);
    const int drawn = random.draws;
    random.addFirstPairSwapped(3);  // draws for one game; a second would run out of them
    const int drawsOfOneGame = static_cast<int>(random.fractions.size());
    uitesting::Named<QPushButton>(mainWindow, "threeButton")->setFocus();
    Hold(uitesting::Named<QPushButton>(mainWindow, "threeButton"), [&](int step) {
        const int draws = random.draws - drawn;
        EXPECT_TRUE(draws == 0 || draws == drawsOfOneGame)
            << draws << " draws after repeat " << step;
    });
    EXPECT_EQ(random.draws - drawn, drawsOfOneGame) << "one game started";
    EXPECT_EQ(game.state().boardSize, 3);
    EXPECT_EQ(game.state().moveCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, Held, testing::ValuesIn(kHeldKeys), testsupport::CaseName{});

// The menu key marks a piece as the right button does: held, it marks once and leaves the mark.
TEST_F(HeldKeys, MenuKeyOnAPieceMarksItOnce) {
    startGame(3);
    uitesting::Only<BoardView>(mainWindow)->piece(4)->setFocus();
    ::Hold(uitesting::Only<BoardView>(mainWindow)->piece(4), Qt::Key_Menu, "",
           [&](int step) { EXPECT_TRUE(game.state().isMarked(4)) << "after repeat " << step; });
}

}  // namespace
