// SPDX-License-Identifier: MIT
// The help window: one at most, Back hides it, the frame destroys it, the game goes on.
#include <QSignalSpy>
#include "dialogs/dialogsfixture.h"

#include "support/helptext.h"
#include "ui/dialogs/helpwindow.h"

using namespace pylko;

namespace {

using Help = DialogsFixture;

// Hidden windows count too, since topLevelWidgets() lists them as well. A second help window made
// while the first is hidden would therefore show up here.
int helpWindowCount() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        count += qobject_cast<HelpWindow*>(w) != nullptr;
    }
    return count;
}

TEST_F(Help, HelpButtonTwiceShowsOneHelpWindow) {
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    // The count covers the whole application, so a help window surviving from an earlier test
    // would also fail this.
    EXPECT_EQ(helpWindowCount(), 1);
    ASSERT_NE(uitesting::OpenWindow<HelpWindow>(), nullptr);
    EXPECT_TRUE(uitesting::OpenWindow<HelpWindow>()->isVisible());
}

TEST_F(Help, BackHidesTheHelpAndTheNextShowingIsWhereItWas) {
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    HelpWindow* help = uitesting::OpenWindow<HelpWindow>();
    // Moved away from where it opened, so that a next showing which placed the window afresh would
    // be noticed.
    help->move(help->pos() + QPoint(30, 40));
    // Read back after the move rather than computed, so the later comparison is with the place the
    // window really got.
    const QPoint place = help->pos();
    QTest::mouseClick(uitesting::Named<QPushButton>(*help, "backButton"), Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    // The same pointer shows that Back only hid the window and that the button showed it again
    // instead of making another.
    EXPECT_EQ(uitesting::OpenWindow<HelpWindow>(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->pos(), place);
}

TEST_F(Help, ClosingTheHelpThroughItsFrameDestroysIt) {
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, where a plain pointer would be left
    // dangling.
    QPointer<HelpWindow> help = uitesting::OpenWindow<HelpWindow>();
    help->close();
    // The deletion may be left to the event loop, which runs while this waits. Checking straight
    // after close() could come too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return help.isNull(); }));
    EXPECT_EQ(uitesting::OpenWindow<HelpWindow>(), nullptr);
    // With the old window gone, the button has to make a new one and must not reach for the
    // destroyed one.
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    ASSERT_NE(uitesting::OpenWindow<HelpWindow>(), nullptr);
    EXPECT_TRUE(uitesting::OpenWindow<HelpWindow>()->isVisible());
}

TEST_F(Help, GameIsPlayedAndTheClockRunsWhileTheHelpIsOpen) {
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    startGame(3);
    swap(3, 4);
    EXPECT_EQ(game.state().moveCount, 1);
    // The game started at 1000.0 on the scripted clock, so 1003.0 is three seconds of play and the
    // label should read 0:00:03.
    clock.now = 1000.0 + 3.0;
    // Nothing here refreshes the label: the wait runs the event loop until the main window updates
    // it by itself, with the help still open.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return uitesting::Named<QLabel>(mainWindow, "clockLabel")->text() == u"0:00:03";
    })) << uitesting::Named<QLabel>(mainWindow, "clockLabel")->text().toStdString();
    EXPECT_TRUE(uitesting::OpenWindow<HelpWindow>()->isVisible());
}

// The texts are compared character for character, including the wide space that opens each
// paragraph and the half-width katakana, so a change of wording in the window needs the same
// change here.
TEST_F(Help, HelpTextsAreTheGamesOwn) {
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    HelpWindow* help = uitesting::OpenWindow<HelpWindow>();
    EXPECT_EQ(help->windowTitle(), u"Morinta");
    EXPECT_EQ(uitesting::Named<QLabel>(*help, "title")->text(), u"Morinta　遊び方");
    EXPECT_EQ(helptext::Shown(helptext::Paragraph(help, 0)),
              u"　このゲームは，ﾋｯﾄ＆ﾌﾞﾛｰの２次元版です。横・縦のこま数が２×２から４×４の３種類の"
              u"モードでプレイできます。");
    EXPECT_EQ(
        helptext::Shown(helptext::Paragraph(help, 1)),
        u"　コンピュータの考えた数の組と，表示されている数の組を見比べて，縦の列や横の行毎に，"
        u"ﾋｯﾄの数ﾌﾞﾛｰの数が表示されます。表示されているその数字が，コンピュータの考えた数字と"
        u"同じ場所にあればﾋｯﾄ，同じ位置ではないが同じ行（列）にあればﾌﾞﾛｰです。これをヒントに，"
        u"表示されている数の組を，コンピュータの考えた数の組に並び替えるパズルゲームです。");
    EXPECT_EQ(
        helptext::Shown(helptext::Paragraph(help, 2)),
        u"　最初に，「２×２」「３×３」「４×４」のどれかをクリックします。そうすると問題が表示"
        u"されます。ﾋｯﾄとﾌﾞﾛｰの数からよく考えて，数字を入れ替えます。入れ替え方は，入れ替えたい"
        u"一方の数字をクリックします。その数字が消えたら，もう一方の数字をクリックします。"
        u"右クリックで印をつけたり消したりできます。また，今までの入れ替えを右側に最新の４回のみ"
        u"表示されます。");
    EXPECT_EQ(helptext::Shown(helptext::Paragraph(help, 3)),
              u"　いい時間で並び替えが完成すると，名前と記録を残すことができます。");
    EXPECT_EQ(uitesting::Named<QPushButton>(*help, "backButton")->text(), u"戻る");
    helptext::ExpectParagraphsApartOnPicture(*help);
    EXPECT_EQ(help->size(), QSize(323, 511));
    uitesting::SaveGrab(help, QStringLiteral("helpWindow-help"));
}

TEST_F(Help, ClosingTheMainWindowWithTheHelpOpenEndsTheProgram) {
    // A spy records only what is emitted after it is made, so it must come before close().
    QSignalSpy ended(&mainWindow, &MainWindow::endRequested);
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    mainWindow.close();
    // Exactly one: the open help must neither hold the signal back nor cause a second.
    EXPECT_EQ(ended.count(), 1);
}

}  // namespace
