// What a screen reader hears of the main window, and playing the pieces with the keyboard.
#include <QAccessible>

#include "main/form1fixture.h"
#include "ui/dialogs/form3.h"

namespace {

QString Name(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a != nullptr ? a->text(QAccessible::Name) : QString();
}

QString Description(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a != nullptr ? a->text(QAccessible::Description) : QString();
}

using Accessibility = Form1Fixture;

TEST_F(Accessibility, PiecesSayWhereTheyStandWhatTheyShowAndTheirMark) {
    EXPECT_EQ(Name(form.koma(5)), u"2行3列のこま 6");
    StartGame(3);  // shows 2 1 3 / 4 5 6 / 7 8 9
    EXPECT_EQ(Name(form.koma(0)), u"1行1列のこま 2");
    Press(0, Qt::RightButton);
    EXPECT_EQ(Name(form.koma(0)), u"1行1列のこま 2、印あり");
    Press(0);
    EXPECT_EQ(Name(form.koma(0)), u"1行1列のこま 2、選択中、印あり");
    Press(4);
    EXPECT_EQ(Name(form.koma(0)), u"1行1列のこま 5");
    EXPECT_EQ(Name(form.koma(4)), u"2行2列のこま 2");
}

TEST_F(Accessibility, KeyboardStartsOnTheFirstSizeButton) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.two());
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(game.boardSize(), 2) << "a first Space starts a 2x2 game";
    EXPECT_TRUE(game.clockRunning());
}

TEST_F(Accessibility, CountLabelsSayTheirLineAndCount) {
    EXPECT_EQ(Name(form.hit(0)), u"1行目のヒット なし");
    StartGame(3);
    EXPECT_EQ(Name(form.hit(0)), u"1行目のヒット 1");
    EXPECT_EQ(Name(form.brow(0)), u"1行目のブロー 2");
    EXPECT_EQ(Name(form.hit(3)), u"1列目のヒット 2");
    EXPECT_EQ(Name(form.brow(5)), u"3列目のブロー 0");
    EXPECT_EQ(Name(form.hit(6)), u"ヒットの見出し");
    EXPECT_EQ(Name(form.brow(6)), u"ブローの見出し");
}

TEST_F(Accessibility, ClockSaysTheTime) {
    EXPECT_EQ(Name(form.jikan()), u"経過時間 0:00:00");
    StartGame(2);
    clock.now = 1000.0 + 75.0;
    QTRY_COMPARE_WITH_TIMEOUT(Name(form.jikan()), QStringLiteral("経過時間 0:01:15"), 2000);
}

TEST_F(Accessibility, ThumbnailsSayWhichMoveAndTheBoard) {
    EXPECT_EQ(Name(form.sgamen(1)), u"履歴1 まだありません");
    StartGame(3);
    Swap(4, 5);
    EXPECT_EQ(Name(form.sgamen(1)), u"履歴1 1回目の前の盤面");
    EXPECT_EQ(Description(form.sgamen(1)),
              u"1行目 2 1 3、2行目 4 5 6、3行目 7 8 9。ヒット 行 1 3 3、列 2 2 3。"
              u"ブロー 行 2 0 0、列 0 0 0。");
    EXPECT_EQ(Name(form.sgamen(2)), u"履歴2 まだありません");
    for (int i = 0; i < 4; ++i) {
        Swap(4, 5);
    }
    EXPECT_EQ(Name(form.sgamen(1)), u"履歴1 2回目の前の盤面");
    EXPECT_EQ(Name(form.sgamen(4)), u"履歴4 5回目の前の盤面");
    EXPECT_TRUE(Description(form.sgamen(1)).startsWith(u"1行目 2 1 3、2行目 4 6 5"));
}

TEST_F(Accessibility, ButtonsSayWhatTheyDo) {
    EXPECT_EQ(Name(form.two()), u"２×２の新しいゲーム");
    EXPECT_EQ(Name(form.four()), u"４×４の新しいゲーム");
    EXPECT_EQ(Name(form.seiseki()), u"成績を開く");
    EXPECT_EQ(Name(form.setumei()), u"説明：遊び方を開く");
    EXPECT_EQ(Name(form.owari()), u"終了");
    QTest::mouseClick(form.setumei(), Qt::LeftButton);
    EXPECT_EQ(Name(form.helpWindow()->Command1()), u"戻る：説明を閉じる");
    uitesting::WhenModalOpens<Form3>([](Form3* w) {
        EXPECT_EQ(Name(w->Command1()), u"戻る：成績を閉じる");
        EXPECT_EQ(Name(w->Command2()), u"初期化：成績をすべて消す");
        EXPECT_EQ(Name(w->text1()), u"名前");
        QTest::mouseClick(w->Command1(), Qt::LeftButton);
    });
    QTest::mouseClick(form.seiseki(), Qt::LeftButton);
}

using Keyboard = Form1Fixture;

TEST_F(Keyboard, SpacePicksAndExchangesArrowsMoveShiftF10AndMenuMark) {
    StartGame(3);
    form.koma(0)->setFocus();
    QTest::keyClick(form.koma(0), Qt::Key_Space);
    EXPECT_TRUE(game.selecting());
    QTest::keyClick(form.koma(0), Qt::Key_Right);
    EXPECT_EQ(form.focusWidget(), form.koma(1));
    QTest::keyClick(form.koma(1), Qt::Key_Down);
    EXPECT_EQ(form.focusWidget(), form.koma(4));
    QTest::keyClick(form.koma(4), Qt::Key_Space);
    EXPECT_EQ(game.moveCount(), 1);
    EXPECT_EQ(form.koma(0)->text(), u"5");
    EXPECT_EQ(form.koma(4)->text(), u"2");

    StartGame(3);
    form.koma(4)->setFocus();
    QTest::keyClick(form.koma(4), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(game.IsMarked(4));
    QTest::keyClick(form.koma(4), Qt::Key_Menu);
    EXPECT_FALSE(game.IsMarked(4));
    QTest::keyClick(form.koma(4), Qt::Key_F10);  // F10 alone is no right button
    EXPECT_FALSE(game.IsMarked(4));
}

TEST_F(Keyboard, ArrowsStayOnTheBoard) {
    StartGame(2);
    form.koma(0)->setFocus();
    struct Step {
        Qt::Key key;
        int focused;
    } steps[] = {{Qt::Key_Up, 0},    {Qt::Key_Left, 0},  {Qt::Key_Down, 2}, {Qt::Key_Down, 2},
                 {Qt::Key_Right, 3}, {Qt::Key_Right, 3}, {Qt::Key_Up, 1}};
    for (const auto& s : steps) {
        QTest::keyClick(form.focusWidget(), s.key);
        EXPECT_EQ(form.focusWidget(), form.koma(s.focused)) << s.key;
    }
}

TEST_F(Keyboard, TabGoesFromTheSizeButtonsThroughThePieces) {
    std::vector<QWidget*> expected = {form.two(), form.three(), form.four()};
    for (int k = 0; k < 16; ++k) {
        expected.push_back(form.koma(k));
    }
    expected.insert(expected.end(), {form.setumei(), form.seiseki(), form.owari()});
    for (std::size_t i = 1; i < expected.size(); ++i) {
        QWidget* next = expected[i - 1]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, expected[i]) << i;
    }
}

}  // namespace
