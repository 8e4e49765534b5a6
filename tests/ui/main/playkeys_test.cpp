// SPDX-License-Identifier: MIT
// The conventions of the desktop's games: the board as one Tab stop with the arrows inside it,
// the pause, F1 and Ctrl+Q, the focus after a game asked for from outside, modal windows that
// hold back every request to the main window, and a clock that wakes only for its changes.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMessageBox>
#include <QSignalSpy>

#include "main/mainwindowfixture.h"
#include "ui/common/announcer.h"
#include "ui/common/texts.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"
#include "ui/main/boardspeech.h"

using namespace pylko;

namespace {

// Drives the main window the way a player without a mouse does, by keys sent to the focused widget
// and by actions sent through accessible interfaces, and checks where the focus goes, what the
// announcer says and whether the clock's timer runs. The window must be active before a key is
// sent, because the keys go to whichever widget has the focus. Time is the fixture's clock, moved
// by hand in seconds. Tests that open a modal window set its handler first, and the handler makes
// its checks while the window is open and then closes it.
QAccessibleInterface* accessible(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// Asks for the press through the accessible interface instead of a mouse event. The action may do
// its work only after the call has returned, so the pending events are run here; without that a
// caller would check too early. The assertion leaves this helper alone, and the calling test goes
// on.
void pressThroughScreenReader(QWidget* control) {
    QAccessibleActionInterface* actions = accessible(control)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
}

// Base classes are constructed in the order they are listed and destroyed in reverse, so
// AccessibilityInstalled is in place before the fixture exists and outlasts it.
class PlayKeys : private AccessibilityInstalled, public MainWindowFixture {
protected:
    // The base shows the window first, and only a shown window can become active. Until it is
    // active the application has no focus widget, and the key clicks would have no target.
    void SetUp() override {
        MainWindowFixture::SetUp();
        mainWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    }
    // Asked anew for each key, since the key before may have moved the focus.
    QWidget* focus() const { return QApplication::focusWidget(); }
    QString said() const { return uitesting::Named<Announcer>(mainWindow, "announcer")->message(); }
    // Tells whether the board gives away a number in any way, on screen or in the name or
    // description of a piece. It serves for both answers: false while the game is paused, true
    // once it goes on.
    bool anyPieceShowsANumber(int n) const {
        for (int k = 0; k < n * n; ++k) {
            const QAccessibleInterface* a =
                accessible(uitesting::Only<BoardView>(mainWindow)->piece(k));
            const QString spoken = a->text(QAccessible::Name) + a->text(QAccessible::Description);
            // A piece may always name its place, and that has digits too, so the place is cut out
            // before the search. With "1行1列のこま 2" the rest still holds the 2 and counts as a
            // number shown; a covered piece must leave no digit.
            const QString rowColumn = boardspeech::place(k / n, k % n);
            if (!uitesting::Only<BoardView>(mainWindow)->piece(k)->text().isEmpty() ||
                QString(spoken).remove(rowColumn).contains(
                    QRegularExpression(QStringLiteral("\\d")))) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PlayKeys, BoardIsOneTabStopWithTheArrowsInside) {
    startGame(3);
    uitesting::Named<QPushButton>(mainWindow, "fourButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), uitesting::Only<BoardView>(mainWindow)->piece(0))
        << "Tab comes to the first piece";
    // Right goes from piece 0 to 1 and Down from there to 4, one row of three further.
    QTest::keyClick(focus(), Qt::Key_Right);
    QTest::keyClick(focus(), Qt::Key_Down);
    EXPECT_EQ(focus(), uitesting::Only<BoardView>(mainWindow)->piece(4));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), uitesting::Named<QPushButton>(mainWindow, "helpButton"))
        << "one Tab leaves the board";
    QTest::keyClick(focus(), Qt::Key_Backtab);
    EXPECT_EQ(focus(), uitesting::Only<BoardView>(mainWindow)->piece(4))
        << "the piece last focused";
    QTest::keyClick(focus(), Qt::Key_Backtab);
    EXPECT_EQ(focus(), uitesting::Named<QPushButton>(mainWindow, "fourButton"));
    // A smaller board forgets a piece it no longer has.
    uitesting::Only<BoardView>(mainWindow)->piece(8)->setFocus(Qt::MouseFocusReason);
    // Piece 8 had the focus last, but a 2x2 board ends at piece 3, so Tab has to start again from
    // piece 0.
    startGame(2);
    uitesting::Named<QPushButton>(mainWindow, "fourButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), uitesting::Only<BoardView>(mainWindow)->piece(0));
}

// Each piece stands at the edge its arrow points to: 2 ends the top row, 0 starts it, 1 is in the
// top row and 7 in the bottom one. The focus must stay there and not wrap round to the other side.
TEST_F(PlayKeys, ArrowOffTheBoardSaysWhichEdge) {
    startGame(3);
    struct Edge {
        int piece;
        Qt::Key key;
        QString said;
    };
    for (const Edge& e :
         {Edge{2, Qt::Key_Right, u"右端です"_qs}, Edge{0, Qt::Key_Left, u"左端です"_qs},
          Edge{1, Qt::Key_Up, u"上端です"_qs}, Edge{7, Qt::Key_Down, u"下端です"_qs}}) {
        uitesting::Only<BoardView>(mainWindow)->piece(e.piece)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus(), e.key);
        EXPECT_EQ(focus(), uitesting::Only<BoardView>(mainWindow)->piece(e.piece)) << e.piece;
        EXPECT_EQ(said(), e.said) << e.piece;
    }
}

// P and the Pause key: the clock stands still, the board and its history are covered on
// screen and to a screen reader, which is told; the same keys or a press resume.
TEST_F(PlayKeys, PauseCoversTheBoardAndStopsTheClock) {
    startGame(3);
    swap(4, 5);
    uitesting::Only<BoardView>(mainWindow)->piece(4)->setFocus();
    // The game is paused and resumed once with each key, in the same game, so the second round
    // also shows that the first pause was left out of the time.
    for (const Qt::Key key : {MainWindow::kPauseKey, Qt::Key_Pause}) {
        SCOPED_TRACE(key);
        const double pausedAt = clock.now + 5.0;
        clock.now = pausedAt;
        // Taken just before the key, at the same clock time. It is 5 in the first round; in the
        // second the clock stands at 1310, but 300 of those seconds were paused, so it is 10.
        const int played = game.state().elapsedSeconds(clock.now);
        QTest::keyClick(focus(), key);
        ASSERT_TRUE(game.state().isPaused());
        EXPECT_FALSE(uitesting::Named<QTimer>(mainWindow, "clockTimer")->isActive());
        EXPECT_EQ(said(), boardspeech::pausedText(played));
        EXPECT_FALSE(anyPieceShowsANumber(3));
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->hitLabel(0)->text().isEmpty());
        EXPECT_FALSE(uitesting::Only<HistoryPanel>(mainWindow)->isVisible());
        uitesting::SaveGrab(&mainWindow, QStringLiteral("mainWindow-paused"));
        // Hiding the panel is not enough, because an accessible interface can still be asked about
        // a hidden widget: the thumbnail must have no description either.
        EXPECT_TRUE(accessible(uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1))
                        ->text(QAccessible::Description)
                        .isEmpty());
        clock.now += 300.0;
        QTest::keyClick(focus(), key);
        EXPECT_FALSE(game.state().isPaused());
        EXPECT_EQ(said(), u"再開");
        EXPECT_TRUE(anyPieceShowsANumber(3));
        EXPECT_TRUE(uitesting::Only<HistoryPanel>(mainWindow)->isVisible());
        EXPECT_EQ(uitesting::Named<QLabel>(mainWindow, "clockLabel")->text(),
                  texts::clockText(played))
            << "the time goes on from where it stopped";
        EXPECT_TRUE(uitesting::Named<QTimer>(mainWindow, "clockTimer")->isActive());
    }
    // A press on a covered board is used up by resuming. Had it also picked piece 0, the piece
    // would have lost its text, so the 2 is checked along with the pick.
    QTest::keyClick(focus(), MainWindow::kPauseKey);
    press(0);
    EXPECT_FALSE(game.state().isPaused()) << "a press on the board resumes";
    EXPECT_FALSE(game.state().pick) << "and only resumes";
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(0)->text(), u"2");
    // A game started during a pause must take off the cover as well as the paused state.
    QTest::keyClick(focus(), MainWindow::kPauseKey);
    startGame(2);
    EXPECT_FALSE(game.state().isPaused());
    EXPECT_TRUE(uitesting::Only<HistoryPanel>(mainWindow)->isVisible())
        << "a new game is not covered";
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(0)->text(), u"2");
}

TEST_F(PlayKeys, F1OpensTheHelpAndCtrlQEndsTheProgram) {
    QSignalSpy ended(&mainWindow, &MainWindow::endRequested);
    QTest::keyClick(focus(), Qt::Key_F1);
    ASSERT_NE(uitesting::OpenWindow<HelpWindow>(), nullptr);
    EXPECT_TRUE(uitesting::OpenWindow<HelpWindow>()->isVisible());
    // The help tells where the pause is, with F1 and Ctrl+Q, to whoever cannot see the board.
    const QString description = uitesting::OpenWindow<HelpWindow>()->accessibleDescription();
    for (const QString& key : {u"P キー"_qs, u"Pause キー"_qs, u"F1"_qs, u"Ctrl+Q"_qs}) {
        EXPECT_TRUE(description.contains(key)) << qPrintable(key);
    }
    uitesting::OpenWindow<HelpWindow>()->close();
    // Closing the help does not by itself make the main window active at once. Ctrl+Q is sent to
    // the focus widget, so the test waits until that is in the main window again.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    // Opening and closing the help must not count as ending the program.
    EXPECT_EQ(ended.count(), 0);
    QTest::keyClick(focus(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(PlayKeys, GameAskedForFromOutsideLeavesTheFocusOnTheBoard) {
    // The puzzle is scripted before the game is asked for, since startGame() is called on the
    // window itself here and not through the fixture.
    random.addFirstPairSwapped(4);
    mainWindow.startGame(4);
    EXPECT_EQ(game.state().boardSize, 4);
    EXPECT_EQ(focus(), uitesting::Only<BoardView>(mainWindow)->piece(0));
    // If the focus had stayed on a size button, Space would press that button and start another
    // game. On piece 0 it picks the piece.
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_EQ(game.state().pick, 0) << "Space plays the game, never replaces it";
}

// Behind the completion box and the results window no control of the main window acts,
// whichever way it is asked: here a screen reader's Press on each.
void pressEveryControl(MainWindow& window) {
    // Covers a new game, both other windows, the end of the program and the board. The two pieces
    // are pressed one after the other, so if the presses got through they would pick and then
    // exchange, and the game's state would show it.
    for (QWidget* control :
         std::initializer_list<QWidget*>{uitesting::Named<QPushButton>(window, "threeButton"),
                                         uitesting::Named<QPushButton>(window, "helpButton"),
                                         uitesting::Named<QPushButton>(window, "resultsButton"),
                                         uitesting::Named<QPushButton>(window, "endButton"),
                                         uitesting::Only<BoardView>(window)->piece(0),
                                         uitesting::Only<BoardView>(window)->piece(1)}) {
        pressThroughScreenReader(control);
    }
}

// The pieces stay enabled until the end of the game is over, so under the box it cannot be their
// disabled state that stops the presses.
TEST_F(PlayKeys, CompletionBoxHoldsBackEveryRequest) {
    startGame(2);
    QSignalSpy ended(&mainWindow, &MainWindow::endRequested);
    bool answered = false;
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        pressEveryControl(mainWindow);
        // The helper has already run the pending events, so a window opened with a delay would be
        // on top by now.
        EXPECT_EQ(QApplication::activeModalWidget(), box) << "no second window over it";
        answered = true;
        box->button(QMessageBox::Ok)->click();
    });
    // The results window follows the box and would keep solveBoard() waiting if nothing closed it.
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) { w->close(); });
    solveBoard();
    // The checks inside the handler count for nothing if it never ran, so the test makes sure that
    // it did.
    EXPECT_TRUE(answered);
    EXPECT_EQ(game.state().boardSize, 2) << "no new game";
    EXPECT_EQ(game.state().phase, Phase::Over) << "the game is over, no new one started";
    EXPECT_EQ(uitesting::OpenWindow<HelpWindow>(), nullptr);
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(PlayKeys, ResultsWindowHoldsBackEveryRequest) {
    startGame(2);
    // A copy of the whole state, so that a pick, a mark, a move or a new game would each make the
    // comparison at the end fail.
    const GameState before = game.state();
    QSignalSpy ended(&mainWindow, &MainWindow::endRequested);
    bool answered = false;
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
        pressEveryControl(mainWindow);
        EXPECT_EQ(QApplication::activeModalWidget(), w) << "no second window over it";
        answered = true;
        QTest::mouseClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::LeftButton);
    });
    // This click opens the window, and the handler presses the controls and leaves by the back
    // button before the checks below.
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"), Qt::LeftButton);
    EXPECT_TRUE(answered);
    EXPECT_EQ(game.state(), before);
    EXPECT_EQ(uitesting::OpenWindow<HelpWindow>(), nullptr);
    EXPECT_EQ(ended.count(), 0);
}

// The timer is set for just after the shown second next changes, so the program wakes for
// the clock once a second and never at rest.
TEST_F(PlayKeys, ClockWakesOnlyWhenItsTextChanges) {
    QTimer* timer = uitesting::Named<QTimer>(mainWindow, "clockTimer");
    EXPECT_FALSE(timer->isActive()) << "at rest";
    startGame(2);  // at 1000.0
    ASSERT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    // The shown time is rounded to the nearest second, so 0:00:00 turns into 0:00:01 half a second
    // after the start. The added milliseconds put the wake-up just past the change, not just
    // before it.
    EXPECT_EQ(timer->interval(), 500 + MainWindow::kTickLateMilliseconds);
    clock.now = 1000.8;
    // The signal is emitted by hand, because the scripted clock does not move while real time
    // passes.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(uitesting::Named<QLabel>(mainWindow, "clockLabel")->text(), u"0:00:01");
    // At 0.8 seconds the clock already reads 0:00:01, and the next change comes at 1.5, which is
    // 700 milliseconds away. A single-shot timer has to be set again at each tick.
    EXPECT_EQ(timer->interval(), 700 + MainWindow::kTickLateMilliseconds);
    QTest::keyClick(focus(), MainWindow::kPauseKey);
    EXPECT_FALSE(timer->isActive()) << "the clock stands still";
}

}  // namespace

namespace {

// The count labels head their lines: a screen reader entering the board reads them only
// through the pieces' descriptions, never as loose labels all at once.
TEST_F(PlayKeys, CountLabelsAreTheHeadersOfTheirLines) {
    // The same label changes its role with the size: label 2 heads a column on a 2x2 board and a
    // row on a 3x3 one, and label 4 is the heading for 2x2 and a column header for the larger
    // boards. Going through the sizes in one window shows that the roles follow the current board.
    for (const int n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        startGame(n);
        for (int line = 0; line < 2 * n; ++line) {
            EXPECT_EQ(accessible(uitesting::Only<BoardView>(mainWindow)->hitLabel(line))->role(),
                      line < n ? QAccessible::RowHeader : QAccessible::ColumnHeader)
                << line;
            EXPECT_EQ(accessible(uitesting::Only<BoardView>(mainWindow)->blowLabel(line))->role(),
                      line < n ? QAccessible::RowHeader : QAccessible::ColumnHeader)
                << line;
        }
        EXPECT_EQ(accessible(uitesting::Only<BoardView>(mainWindow)->hitLabel(2 * n))->role(),
                  QAccessible::StaticText)
            << "the heading";
        EXPECT_EQ(accessible(uitesting::Only<BoardView>(mainWindow)->hitLabel(0))
                      ->text(QAccessible::Name),
                  uitesting::Only<BoardView>(mainWindow)->hitLabel(0)->accessibleName());
    }
}

}  // namespace
