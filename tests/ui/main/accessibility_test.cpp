// SPDX-License-Identifier: MIT
// What a screen reader hears of the main window, and playing the pieces with the keyboard.
#include <QAccessible>

#include "main/mainwindowfixture.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

// Plays the main window through clicks, keys and a settable clock, then reads back what assistive
// technology would be told, or where the focus went. The two helpers ask Qt's accessibility layer
// for a widget's name and description, and give an empty string when it has no interface. The
// window, game, clock and random source come from the fixture, and a game has to be started before
// counts, moves or times appear. Pieces and count lines are indexed from 0, while the spoken rows
// and columns start at 1.
QString nameOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a != nullptr ? a->text(QAccessible::Name) : QString();
}

QString descriptionOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a != nullptr ? a->text(QAccessible::Description) : QString();
}

using Accessibility = MainWindowFixture;

TEST_F(Accessibility, PiecesSayWhereTheyStandWhatTheyShowAndTheirMark) {
    // Index 5 on a board three wide is row 5 / 3 = 1 and column 5 % 3 = 2, spoken as row 2, column
    // 3. This already holds before any game starts.
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->piece(5)), u"2行3列のこま 6");
    startGame(3);  // shows 2 1 3 / 4 5 6 / 7 8 9
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->piece(0)), u"1行1列のこま 2");
    press(0, Qt::RightButton);
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->piece(0)), u"1行1列のこま 2、印あり");
    press(0);
    // The pick is spoken before the mark, although the mark was made first.
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->piece(0)),
              u"1行1列のこま 2、選択中、印あり");
    // The second press exchanges 2 and 5. Afterwards neither piece is spoken as picked or marked.
    press(4);
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->piece(0)), u"1行1列のこま 5");
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->piece(4)), u"2行2列のこま 2");
}

TEST_F(Accessibility, KeyboardStartsOnTheFirstSizeButton) {
    mainWindow.activateWindow();
    // Stops here on failure, since QApplication::focusWidget is null while no window of the
    // application is active and the key would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    EXPECT_EQ(QApplication::focusWidget(), uitesting::Named<QPushButton>(mainWindow, "twoButton"));
    // Queued before the key, because the new game starts inside the key click itself.
    random.addCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(game.state().boardSize, 2) << "a first Space starts a 2x2 game";
    EXPECT_TRUE(uitesting::Named<QTimer>(mainWindow, "clockTimer")->isActive());
}

TEST_F(Accessibility, CountLabelsSayTheirLineAndCount) {
    // Before a game the label says there is no count, which differs from the spoken 0 of a running
    // game.
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->hitLabel(0)), u"1行目のヒット なし");
    startGame(3);
    // Row 1 shows 2 1 3: the 3 is in place, a hit, while 2 and 1 belong in this row but stand in
    // each other's place, two blows.
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->hitLabel(0)), u"1行目のヒット 1");
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->blowLabel(0)), u"1行目のブロー 2");
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->hitLabel(3)), u"1列目のヒット 2");
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->blowLabel(5)), u"3列目のブロー 0");
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->hitLabel(6)), u"ヒットの見出し");
    EXPECT_EQ(nameOf(uitesting::Only<BoardView>(mainWindow)->blowLabel(6)), u"ブローの見出し");
}

// One wait on the real timer: the clock's redraw shows the time whole and says it.
TEST_F(Accessibility, ClockFollowsTheTimerAndSaysTheTime) {
    EXPECT_EQ(nameOf(uitesting::Named<QLabel>(mainWindow, "clockLabel")), u"経過時間 0:00:00");
    startGame(2);
    // 3725 seconds after the start at 1000 is 1 hour, 2 minutes and 5 seconds. Setting the clock
    // redraws nothing by itself; the label changes when the window's timer next fires.
    clock.now = 1000.0 + 3725.0;
    // Qt Test's QTRY macros report to Qt Test, not to this runner: the wait is told here.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return uitesting::Named<QLabel>(mainWindow, "clockLabel")->text() == u"1:02:05"; },
        10000))
        << uitesting::Named<QLabel>(mainWindow, "clockLabel")->text().toStdString();
    // A label narrower than its size hint would cut the time off.
    EXPECT_GE(uitesting::Named<QLabel>(mainWindow, "clockLabel")->width(),
              uitesting::Named<QLabel>(mainWindow, "clockLabel")->sizeHint().width());
    EXPECT_EQ(nameOf(uitesting::Named<QLabel>(mainWindow, "clockLabel")), u"経過時間 1:02:05");
}

TEST_F(Accessibility, ThumbnailsSayWhichMoveAndTheBoard) {
    EXPECT_EQ(nameOf(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1)),
              u"履歴1 まだありません");
    startGame(3);
    swap(4, 5);
    EXPECT_EQ(nameOf(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1)),
              u"履歴1 1回目の前の盤面");
    EXPECT_EQ(descriptionOf(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1)),
              u"1行目 2 1 3、2行目 4 5 6、3行目 7 8 9。ヒット 行 1 3 3、列 2 2 3。"
              u"ブロー 行 2 0 0、列 0 0 0。");
    EXPECT_EQ(nameOf(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(2)),
              u"履歴2 まだありません");
    // Five moves are now made but there are four thumbnails, so the board before move 1 drops out
    // and slots 1 to 4 show those before moves 2 to 5. The same exchange each time makes the board
    // alternate: before move 2 the middle row is 4 6 5.
    for (int i = 0; i < 4; ++i) {
        swap(4, 5);
    }
    EXPECT_EQ(nameOf(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1)),
              u"履歴1 2回目の前の盤面");
    EXPECT_EQ(nameOf(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(4)),
              u"履歴4 5回目の前の盤面");
    EXPECT_TRUE(descriptionOf(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1))
                    .startsWith(u"1行目 2 1 3、2行目 4 6 5"));
}

TEST_F(Accessibility, ButtonsSayWhatTheyDo) {
    EXPECT_EQ(nameOf(uitesting::Named<QPushButton>(mainWindow, "twoButton")),
              u"２×２の新しいゲーム");
    EXPECT_EQ(nameOf(uitesting::Named<QPushButton>(mainWindow, "fourButton")),
              u"４×４の新しいゲーム");
    EXPECT_EQ(nameOf(uitesting::Named<QPushButton>(mainWindow, "resultsButton")), u"成績を開く");
    EXPECT_EQ(nameOf(uitesting::Named<QPushButton>(mainWindow, "helpButton")),
              u"説明：遊び方を開く");
    EXPECT_EQ(nameOf(uitesting::Named<QPushButton>(mainWindow, "endButton")), u"終了");
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    EXPECT_EQ(
        nameOf(uitesting::Named<QPushButton>(*uitesting::OpenWindow<HelpWindow>(), "backButton")),
        u"戻る：説明を閉じる");
    // Registered before the click that opens the results, because the checks must run while that
    // modal window is up. The handler ends by pressing Back, which closes it.
    uitesting::WhenModalOpens<ResultsWindow>([](ResultsWindow* w) {
        EXPECT_EQ(nameOf(uitesting::Named<QPushButton>(*w, "backButton")), u"戻る：成績を閉じる");
        EXPECT_EQ(nameOf(uitesting::Named<QPushButton>(*w, "resetButton")),
                  u"初期化：成績をすべて消す");
        EXPECT_EQ(nameOf(uitesting::Named<QLineEdit>(*w, "nameEdit")), u"名前");
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"), Qt::LeftButton);
}

using Keyboard = MainWindowFixture;

TEST_F(Keyboard, SpacePicksAndExchangesArrowsMoveShiftF10AndMenuMark) {
    startGame(3);
    uitesting::Only<BoardView>(mainWindow)->piece(0)->setFocus();
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(0), Qt::Key_Space);
    EXPECT_TRUE(game.state().pick.has_value());
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(0), Qt::Key_Right);
    // The window's own focusWidget remembers its focused child even when the window is not active,
    // so no activation is needed here.
    EXPECT_EQ(mainWindow.focusWidget(), uitesting::Only<BoardView>(mainWindow)->piece(1));
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(1), Qt::Key_Down);
    EXPECT_EQ(mainWindow.focusWidget(), uitesting::Only<BoardView>(mainWindow)->piece(4));
    // The pick made on piece 0 has survived two focus moves, so this Space exchanges pieces 0 and
    // 4 and counts as one move.
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(4), Qt::Key_Space);
    EXPECT_EQ(game.state().moveCount, 1);
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(0)->text(), u"5");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), u"2");

    startGame(3);
    uitesting::Only<BoardView>(mainWindow)->piece(4)->setFocus();
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(4), Qt::Key_F10,
                    Qt::ShiftModifier);
    EXPECT_TRUE(game.state().isMarked(4));
    // The menu key acts on the mark that Shift+F10 has just set and clears it: both keys toggle.
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(4), Qt::Key_Menu);
    EXPECT_FALSE(game.state().isMarked(4));
    // The mark is off at this point, so a plain F10 that toggled it would show up as a mark.
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(4),
                    Qt::Key_F10);  // F10 alone is no right button
    EXPECT_FALSE(game.state().isMarked(4));
}

TEST_F(Keyboard, ArrowsStayOnTheBoard) {
    startGame(2);
    uitesting::Only<BoardView>(mainWindow)->piece(0)->setFocus();
    struct Step {
        Qt::Key key;
        // The piece expected to hold the focus after the key. On the 2x2 board, 0 and 1 are the
        // top row and 2 and 3 the bottom. A key pointing off the edge leaves the focus in place
        // and does not wrap: Down from 0 gives 2, and Down again stays on 2.
        int focused;
    } steps[] = {{Qt::Key_Up, 0},    {Qt::Key_Left, 0},  {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                 {Qt::Key_Right, 3}, {Qt::Key_Right, 3}, {Qt::Key_Up, 1}};
    for (const auto& s : steps) {
        // Sent to whichever piece has the focus now, so each step goes on from the last one and
        // their order matters.
        QTest::keyClick(mainWindow.focusWidget(), s.key);
        EXPECT_EQ(mainWindow.focusWidget(),
                  uitesting::Only<BoardView>(mainWindow)->piece(s.focused))
            << s.key;
    }
}

TEST_F(Keyboard, TabGoesFromTheSizeButtonsThroughThePieces) {
    std::vector<QWidget*> expected = {uitesting::Named<QPushButton>(mainWindow, "twoButton"),
                                      uitesting::Named<QPushButton>(mainWindow, "threeButton"),
                                      uitesting::Named<QPushButton>(mainWindow, "fourButton")};
    // All 16 pieces are expected though no 4x4 game was started: the focus chain also holds hidden
    // widgets.
    for (int k = 0; k < 16; ++k) {
        expected.push_back(uitesting::Only<BoardView>(mainWindow)->piece(k));
    }
    expected.insert(expected.end(), {uitesting::Named<QPushButton>(mainWindow, "helpButton"),
                                     uitesting::Named<QPushButton>(mainWindow, "resultsButton"),
                                     uitesting::Named<QPushButton>(mainWindow, "endButton")});
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // Each link starts from the expected widget, not from the one just found, so one misplaced
        // widget does not make every later check fail.
        QWidget* next = expected[i - 1]->nextInFocusChain();
        // Widgets that take no focus sit in the chain too, and Tab passes over them.
        while (next->focusPolicy() == Qt::NoFocus) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, expected[i]) << i;
    }
}

}  // namespace
