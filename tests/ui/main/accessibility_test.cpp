// What a screen reader hears of the main window, and playing the pieces with the keyboard.
#include <QAccessible>

#include "main/mainwindowfixture.h"
#include "ui/dialogs/resultswindow.h"

namespace {

QString Name(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a != nullptr ? a->text(QAccessible::Name) : QString();
}

QString Description(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a != nullptr ? a->text(QAccessible::Description) : QString();
}

using Accessibility = MainWindowFixture;

TEST_F(Accessibility, PiecesSayWhereTheyStandWhatTheyShowAndTheirMark) {
    EXPECT_EQ(Name(form.piece(5)), u"2行3列のこま 6");
    StartGame(3);  // shows 2 1 3 / 4 5 6 / 7 8 9
    EXPECT_EQ(Name(form.piece(0)), u"1行1列のこま 2");
    Press(0, Qt::RightButton);
    EXPECT_EQ(Name(form.piece(0)), u"1行1列のこま 2、印あり");
    Press(0);
    EXPECT_EQ(Name(form.piece(0)), u"1行1列のこま 2、選択中、印あり");
    Press(4);
    EXPECT_EQ(Name(form.piece(0)), u"1行1列のこま 5");
    EXPECT_EQ(Name(form.piece(4)), u"2行2列のこま 2");
}

TEST_F(Accessibility, KeyboardStartsOnTheFirstSizeButton) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.twoButton());
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(game.boardSize(), 2) << "a first Space starts a 2x2 game";
    EXPECT_TRUE(game.clockRunning());
}

TEST_F(Accessibility, CountLabelsSayTheirLineAndCount) {
    EXPECT_EQ(Name(form.hitLabel(0)), u"1行目のヒット なし");
    StartGame(3);
    EXPECT_EQ(Name(form.hitLabel(0)), u"1行目のヒット 1");
    EXPECT_EQ(Name(form.blowLabel(0)), u"1行目のブロー 2");
    EXPECT_EQ(Name(form.hitLabel(3)), u"1列目のヒット 2");
    EXPECT_EQ(Name(form.blowLabel(5)), u"3列目のブロー 0");
    EXPECT_EQ(Name(form.hitLabel(6)), u"ヒットの見出し");
    EXPECT_EQ(Name(form.blowLabel(6)), u"ブローの見出し");
}

TEST_F(Accessibility, ClockSaysTheTime) {
    EXPECT_EQ(Name(form.clockLabel()), u"経過時間 0:00:00");
    StartGame(2);
    clock.now = 1000.0 + 75.0;
    QTRY_COMPARE_WITH_TIMEOUT(Name(form.clockLabel()), QStringLiteral("経過時間 0:01:15"), 2000);
}

TEST_F(Accessibility, ThumbnailsSayWhichMoveAndTheBoard) {
    EXPECT_EQ(Name(form.thumbnail(1)), u"履歴1 まだありません");
    StartGame(3);
    Swap(4, 5);
    EXPECT_EQ(Name(form.thumbnail(1)), u"履歴1 1回目の前の盤面");
    EXPECT_EQ(Description(form.thumbnail(1)),
              u"1行目 2 1 3、2行目 4 5 6、3行目 7 8 9。ヒット 行 1 3 3、列 2 2 3。"
              u"ブロー 行 2 0 0、列 0 0 0。");
    EXPECT_EQ(Name(form.thumbnail(2)), u"履歴2 まだありません");
    for (int i = 0; i < 4; ++i) {
        Swap(4, 5);
    }
    EXPECT_EQ(Name(form.thumbnail(1)), u"履歴1 2回目の前の盤面");
    EXPECT_EQ(Name(form.thumbnail(4)), u"履歴4 5回目の前の盤面");
    EXPECT_TRUE(Description(form.thumbnail(1)).startsWith(u"1行目 2 1 3、2行目 4 6 5"));
}

TEST_F(Accessibility, ButtonsSayWhatTheyDo) {
    EXPECT_EQ(Name(form.twoButton()), u"２×２の新しいゲーム");
    EXPECT_EQ(Name(form.fourButton()), u"４×４の新しいゲーム");
    EXPECT_EQ(Name(form.resultsButton()), u"成績を開く");
    EXPECT_EQ(Name(form.helpButton()), u"説明：遊び方を開く");
    EXPECT_EQ(Name(form.endButton()), u"終了");
    QTest::mouseClick(form.helpButton(), Qt::LeftButton);
    EXPECT_EQ(Name(form.helpWindow()->backButton()), u"戻る：説明を閉じる");
    uitesting::WhenModalOpens<ResultsWindow>([](ResultsWindow* w) {
        EXPECT_EQ(Name(w->backButton()), u"戻る：成績を閉じる");
        EXPECT_EQ(Name(w->resetButton()), u"初期化：成績をすべて消す");
        EXPECT_EQ(Name(w->nameEdit()), u"名前");
        QTest::mouseClick(w->backButton(), Qt::LeftButton);
    });
    QTest::mouseClick(form.resultsButton(), Qt::LeftButton);
}

using Keyboard = MainWindowFixture;

TEST_F(Keyboard, SpacePicksAndExchangesArrowsMoveShiftF10AndMenuMark) {
    StartGame(3);
    form.piece(0)->setFocus();
    QTest::keyClick(form.piece(0), Qt::Key_Space);
    EXPECT_TRUE(game.selecting());
    QTest::keyClick(form.piece(0), Qt::Key_Right);
    EXPECT_EQ(form.focusWidget(), form.piece(1));
    QTest::keyClick(form.piece(1), Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.piece(4));
    QTest::keyClick(form.piece(4), Qt::Key_Space);
    EXPECT_EQ(game.moveCount(), 1);
    EXPECT_EQ(form.piece(0)->text(), u"5");
    EXPECT_EQ(form.piece(4)->text(), u"2");

    StartGame(3);
    form.piece(4)->setFocus();
    QTest::keyClick(form.piece(4), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(game.isMarked(4));
    QTest::keyClick(form.piece(4), Qt::Key_Menu);
    EXPECT_FALSE(game.isMarked(4));
    QTest::keyClick(form.piece(4), Qt::Key_F10);  // F10 alone is no right button
    EXPECT_FALSE(game.isMarked(4));
}

TEST_F(Keyboard, ArrowsStayOnTheBoard) {
    StartGame(2);
    form.piece(0)->setFocus();
    struct Step {
        Qt::Key key;
        int focused;
    } steps[] = {{Qt::Key_Up, 0},    {Qt::Key_Left, 0},  {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                 {Qt::Key_Right, 3}, {Qt::Key_Right, 3}, {Qt::Key_Up, 1}};
    for (const auto& s : steps) {
        QTest::keyClick(form.focusWidget(), s.key);
        EXPECT_EQ(form.focusWidget(), form.piece(s.focused)) << s.key;
    }
}

TEST_F(Keyboard, TabGoesFromTheSizeButtonsThroughThePieces) {
    std::vector<QWidget*> expected = {form.twoButton(), form.threeButton(), form.fourButton()};
    for (int k = 0; k < 16; ++k) {
        expected.push_back(form.piece(k));
    }
    expected.insert(expected.end(), {form.helpButton(), form.resultsButton(), form.endButton()});
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QWidget* next = expected[i - 1]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, expected[i]) << i;
    }
}

}  // namespace
