// SPDX-License-Identifier: MIT
// The main window: its layout for each board size, and a game played through its widgets.
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QSignalSpy>

#include "main/mainwindowfixture.h"
#include "support/namedcase.h"
#include "ui/dialogs/resultswindow.h"
#include "ui/main/boardgeometry.h"

using namespace pylko;

namespace {

// Plays on the real main window through its widgets and compares what they show with worked-out
// values: positions, texts, fonts, visible and enabled states. The tests share the fixture's
// window, game, random source and clock; startGame() begins a game, press() and swap() make the
// moves, and results are read from the widgets or from game.state(). Pieces are numbered row by
// row from 0 to 15 and count labels from 0 to 8, and a board smaller than 4x4 leaves the higher
// numbers hidden. Where solving the board opens modal windows, their handlers are set before the
// solving move.
constexpr double kSnap = 0.3;  // a pixel of the board area is about a quarter of a unit

// Compares one square with its expected place in the board's own units, not in pixels. The one
// side serves for width and height, so a piece or label stretched in one direction fails. The
// checks do not stop at the first failure, and what and i name the widget in each message.
void expectAt(const QRectF& got, double left, double top, double side, const char* what, int i) {
    EXPECT_NEAR(got.x(), left, kSnap) << what << " " << i;
    EXPECT_NEAR(got.y(), top, kSnap) << what << " " << i;
    EXPECT_NEAR(got.width(), side, kSnap) << what << " " << i;
    EXPECT_NEAR(got.height(), side, kSnap) << what << " " << i;
}

// One board size with its expected geometry. The same offsets serve for columns and rows because
// the layout is symmetric about the diagonal. A count label is 10 units square and ends level with
// its piece, so each count offset is offset + side - 10: for 3x3, 26 + 20 - 10 = 36.
struct LayoutCase : testsupport::NamedCase {
    int n;
    std::vector<double> offsets;  // lefts of the columns, tops of the rows
    double side;
    double fontPoints;
    std::vector<double> countOffsets;  // tops of the row labels, lefts of the column labels
};
// Joins the window fixture to the case parameter. GoogleTest builds a new fixture for each case,
// so no case sees a window already laid out for another size.
class Layout : public MainWindowFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, PlacesPiecesCountLabelsAndHeadings) {
    const LayoutCase& c = GetParam();
    startGame(c.n);
    for (int r = 0; r < c.n; ++r) {
        for (int col = 0; col < c.n; ++col) {
            // Pieces are indexed row by row for the current size, not for a fixed 4x4 grid: on a
            // 3x3 board row 1, column 2 is piece 5, on a 4x4 board it is piece 6.
            Piece* piece = uitesting::Only<BoardView>(mainWindow)->piece(c.n * r + col);
            expectAt(logical(piece), c.offsets[col], c.offsets[r], c.side, "piece", c.n * r + col);
            EXPECT_TRUE(piece->isVisible());
            EXPECT_EQ(piece->font().pointSizeF(), c.fontPoints);
        }
    }
    // The pieces past the board's n * n must stay hidden: 4 to 15 for 2x2, 9 to 15 for 3x3, none
    // for 4x4.
    for (int k = c.n * c.n; k < 16; ++k) {
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isVisible()) << k;
    }
    // Hit and blow labels follow the same plan and differ in the band they stand in and in the
    // heading, so both run through one body by way of a pointer to the accessor. The hit band
    // starts at 72 and is 10 wide, which leaves a gap of 2 before the blow band at 84.
    for (const auto& [labels, column, heading] : {std::tuple{&BoardView::hitLabel, 72.0, u"Ｈ"},
                                                  std::tuple{&BoardView::blowLabel, 84.0, u"Ｂ"}}) {
        for (int i = 0; i < c.n; ++i) {
            // Labels 0 to n - 1 belong to the rows: the band gives the left edge and the count
            // offset the top.
            expectAt(logical((uitesting::Only<BoardView>(mainWindow)->*labels)(i)), column,
                     c.countOffsets[i], 10, "row label", i);
            // Labels n to 2n - 1 belong to the columns, with the two coordinates exchanged: the
            // band is now the top edge. For 3x3, label 3 heads column 0 and its hit label stands
            // at left 14, top 72.
            expectAt(logical((uitesting::Only<BoardView>(mainWindow)->*labels)(c.n + i)),
                     c.countOffsets[i], column, 10, "column label", i);
        }
        // The label after the last line, number 2n, becomes the heading and sits in the corner
        // where its row band and column band cross, at (72, 72) for hits and (84, 84) for blows.
        QLabel* head = (uitesting::Only<BoardView>(mainWindow)->*labels)(2 * c.n);
        expectAt(logical(head), column, column, 10, "heading", 2 * c.n);
        EXPECT_EQ(head->text(), QString::fromUtf16(heading));
        EXPECT_TRUE(head->isVisible());
        EXPECT_EQ((uitesting::Only<BoardView>(mainWindow)->*labels)(0)->font().pointSizeF(), 28);
        // The 2n lines and the heading use labels 0 to 2n, so the hidden ones start at 2n + 1: 5
        // to 8 for 2x2, 7 and 8 for 3x3, none for 4x4.
        for (int k = 2 * c.n + 1; k < 9; ++k) {
            EXPECT_FALSE((uitesting::Only<BoardView>(mainWindow)->*labels)(k)->isVisible()) << k;
        }
    }
}

// In all three cases the pieces start at 4 and stand 2 units apart, so each offset is the one
// before plus side + 2: for 4x4, 4, 21, 38 and 55 with a side of 15. The last piece ends at 66, 68
// or 70, before the hit band at 72.
INSTANTIATE_TEST_SUITE_P(Sizes, Layout,
                         testing::Values(LayoutCase{{"N2"}, 2, {4, 36}, 30, 50, {24, 56}},
                                         LayoutCase{{"N3"}, 3, {4, 26, 48}, 20, 40, {14, 36, 58}},
                                         LayoutCase{
                                             {"N4"}, 4, {4, 21, 38, 55}, 15, 30, {9, 26, 43, 60}}),
                         testsupport::CaseName{});

// Checks the window before any game: a 3x3 board is laid out with the numbers 1 to 9 in order, but
// nothing on it can be played.
TEST_F(MainWindowFixture, StartsWithADisabledThreeByThreeAndNoPuzzle) {
    EXPECT_EQ(mainWindow.windowTitle(), u"課題学習５(Quistal)");
    EXPECT_EQ(uitesting::Named<QLabel>(mainWindow, "titleLabel")->text(), u"Morinta");
    EXPECT_EQ(mainWindow.size(), QSize(743, 537));
    EXPECT_EQ(uitesting::Named<QLabel>(mainWindow, "clockLabel")->text(), u"0:00:00");
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(k)->text(), QString::number(k + 1));
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isEnabled());
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isVisible());
    }
    // Six lines: labels 0 to 2 for the rows and 3 to 5 for the columns. Label 6 is left out
    // because it is the heading of a 3x3 board and has a text of its own.
    for (int line = 0; line < 6; ++line) {
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->hitLabel(line)->text().isEmpty());
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->blowLabel(line)->text().isEmpty());
    }
    EXPECT_FALSE(uitesting::Named<QTimer>(mainWindow, "clockTimer")->isActive());
    // A press on a disabled piece must not reach the game. The zero draws show that the board on
    // view was made without asking the random source for a puzzle.
    press(0);
    EXPECT_FALSE(game.state().pick.has_value());
    EXPECT_EQ(random.draws, 0);
}

TEST_F(MainWindowFixture, CreatedMembersAreHiddenCopiesOfMemberZero) {
    // A 3x3 layout leaves pieces 9..15 and count labels 7 and 8 as they were created.
    for (int k = 9; k < 16; ++k) {
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isVisible()) << k;
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(k)->text(), u"Command1") << k;
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isEnabled()) << k;
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(k)->parentWidget(),
                  uitesting::Only<BoardView>(mainWindow));
    }
    // On a 3x3 board labels 0 to 5 are the lines and 6 is the heading, so 7 and 8 are the ones no
    // layout has touched. They still have the 9 point font, where a laid-out label has 28.
    for (int k : {7, 8}) {
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->hitLabel(k)->isVisible());
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(k)->text(), u"Label7");
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->blowLabel(k)->text(), u"Label8");
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(k)->alignment(),
                  Qt::AlignCenter);
        EXPECT_EQ(
            uitesting::Only<BoardView>(mainWindow)->hitLabel(k)->palette().color(QPalette::Window),
            QColor(0xFF, 0x00, 0xFF));
        EXPECT_EQ(
            uitesting::Only<BoardView>(mainWindow)->blowLabel(k)->palette().color(QPalette::Window),
            QColor(0x00, 0xFF, 0x00));
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->blowLabel(k)->autoFillBackground());
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(k)->font().pointSizeF(), 9);
    }
}

// Going down in size is the case where widgets in use must be put away again: after 4x4 all 16
// pieces and all 9 labels of each kind were on view.
TEST_F(MainWindowFixture, GoingFromFourByFourToTwoByTwoHidesTheRest) {
    startGame(4);
    startGame(2);
    for (int k = 4; k < 16; ++k) {
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isVisible()) << k;
    }
    for (int k = 5; k < 9; ++k) {
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->hitLabel(k)->isVisible()) << k;
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->blowLabel(k)->isVisible()) << k;
    }
    // Label 4 changes its task between the sizes: on the 4x4 board it counts column 0, on the 2x2
    // board it is the heading. Its old count must therefore give way to the heading text.
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(4)->text(), u"Ｈ");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->blowLabel(4)->text(), u"Ｂ");
}

// A layout must start from the board's fixed measures and not from where the widgets now stand, or
// a second game of the same size would move them. The pixel rectangles are compared exactly here,
// without kSnap.
TEST_F(MainWindowFixture, LayingOutTwiceGivesTheSameGeometry) {
    startGame(3);
    std::vector<QRect> first;
    for (int k = 0; k < 9; ++k) {
        first.push_back(uitesting::Only<BoardView>(mainWindow)->piece(k)->geometry());
    }
    startGame(3);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(k)->geometry(), first[k]) << k;
    }
}

TEST_F(MainWindowFixture, SizeButtonStartsAGameWithCountsAndTheClock) {
    startGame(3);
    EXPECT_TRUE(uitesting::Named<QTimer>(mainWindow, "clockTimer")->isActive());
    // The new board shows 2 1 3 in row 0 over the hidden 1 2 3. The 3 is in its place, which makes
    // one hit; 2 and 1 are in the right row but the wrong cells, which makes two blows. The texts
    // carry a leading space.
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(0)->text(), u"2");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(1)->text(), u"1");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(0)->text(), u" 1");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->blowLabel(0)->text(), u" 2");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(3)->text(),
              u" 2");  // column 0 shows 2 4 7 under hidden 1 4 7
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isEnabled());
    }
}

// Follows one 3x3 game through the presses a piece can take. The steps build on each other: the
// mark put on piece 5 here is the one the exchange must later remove.
TEST_F(MainWindowFixture, PressesPickCancelExchangeAndMark) {
    startGame(3);
    press(4, Qt::RightButton);
    EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(4)->font().underline());
    // Right and middle buttons toggle the same mark, so the middle button takes off what the right
    // one put on.
    press(4, Qt::MiddleButton);
    EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(4)->font().underline());
    press(5, Qt::MiddleButton);
    EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(5)->font().underline());

    press(4);
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), u"");
    press(6, Qt::RightButton);  // ignored while a pick waits
    EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(6)->font().underline());
    // The second press on the picked piece cancels: its number comes back and no move is counted.
    press(4);
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), u"5");
    EXPECT_EQ(game.state().moveCount, 0);

    // Row 1 now shows 4 6 5 over the hidden 4 5 6: the 4 is a hit, the 6 and 5 are blows. The mark
    // on piece 5 goes with the exchange.
    swap(4, 5);
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), u"6");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(5)->text(), u"5");
    EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(5)->font().underline());
    EXPECT_EQ(game.state().moveCount, 1);
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(1)->text(), u" 1");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->blowLabel(1)->text(), u" 2");
}

TEST_F(MainWindowFixture, DoubleClickIsTwoPressesPickThenCancel) {
    startGame(3);
    // A window system sends a double click as a press, a release and a double-click press.
    QTest::mouseClick(uitesting::Only<BoardView>(mainWindow)->piece(4), Qt::LeftButton);
    // The click before this picked piece 4, so this press has to cancel it. If the double-click
    // event were dropped, the pick would still be waiting and the piece would have no text.
    QTest::mouseDClick(uitesting::Only<BoardView>(mainWindow)->piece(4), Qt::LeftButton);
    EXPECT_FALSE(game.state().pick.has_value());
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(4)->text(), u"5");
    EXPECT_EQ(game.state().moveCount, 0);
}

TEST_F(MainWindowFixture, RightPressRaisesNoContextMenuAndReachesNothingElse) {
    startGame(2);
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(5, 5),
        uitesting::Only<BoardView>(mainWindow)->piece(0)->mapToGlobal(QPoint(5, 5)));
    // An event left unaccepted is passed on to the parent widgets, so the accepted flag is what
    // shows that the piece kept it to itself.
    QApplication::sendEvent(uitesting::Only<BoardView>(mainWindow)->piece(0), &event);
    EXPECT_TRUE(event.isAccepted());
    // The name of this event hides the fixture's press() for the rest of the test. The event is
    // sent by hand so that its accepted flag can be read afterwards.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5),
                      uitesting::Only<BoardView>(mainWindow)->piece(0)->mapToGlobal(QPointF(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(uitesting::Only<BoardView>(mainWindow)->piece(0), &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(0)->font().underline());
}

TEST_F(MainWindowFixture, SolvingTheBoardShowsTheMessageAndDisablesThePieces) {
    startGame(4);
    // A few swaps away from the hidden order, then back into it.
    swap(5, 9);
    swap(9, 14);
    // The three swaps together bring piece 5 its own number back and leave the numbers of 9 and 14
    // exchanged.
    swap(14, 5);
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Warning;
    int buttons = 0;
    // The pieces are disabled only once the end of the game is over.
    bool enabledUnderTheBox = false;
    bool enabledUnderTheResults = false;
    // Both handlers are set before solveBoard(), because the box and the results window open
    // during that call and wait for an answer. The locals they fill by reference are still alive
    // then.
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        enabledUnderTheBox = uitesting::Only<BoardView>(mainWindow)->piece(15)->isEnabled();
        box->button(QMessageBox::Ok)->click();
    });
    bool nameAsked = false;
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* results) {
        nameAsked = uitesting::Named<QLineEdit>(*results, "nameEdit")->isVisible();
        enabledUnderTheResults = uitesting::Only<BoardView>(mainWindow)->piece(0)->isEnabled();
        results->close();
    });
    // The game began at 1000.0, so the solving move comes 42 seconds into it.
    clock.now = 1000.0 + 42.0;
    solveBoard();
    EXPECT_TRUE(game.state().isSolved());
    EXPECT_EQ(text, u"完成です。おめでとう！");
    EXPECT_EQ(title, u"pylko");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(uitesting::Named<QLabel>(mainWindow, "clockLabel")->text(), u"0:00:42");
    EXPECT_FALSE(uitesting::Named<QTimer>(mainWindow, "clockTimer")->isActive());
    for (int k = 0; k < 16; ++k) {
        EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(k)->isEnabled()) << k;
    }
    EXPECT_TRUE(nameAsked) << "the finished game reached the results window";
    EXPECT_TRUE(enabledUnderTheBox);
    EXPECT_TRUE(enabledUnderTheResults);
}

// A game solved within its first second is given to the results as one second: the stopped
// clock, the completion that a screen reader hears and the row that the game enters all read
// that same time.
TEST_F(MainWindowFixture, ClockCompletionAndResultsAgreeOnAGameOfUnderASecond) {
    startGame(2);
    QString clockUnderTheBox, completion, entered;
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        clockUnderTheBox = uitesting::Named<QLabel>(mainWindow, "clockLabel")->text();
        completion = box->accessibleDescription();
        box->button(QMessageBox::Ok)->click();
    });
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* results) {
        // A game that entered no row leaves the text empty, and the comparison below then fails
        // instead of reading an empty optional.
        if (results->session().entryRow()) {
            entered =
                uitesting::Named<QLabel>(*results, "timeLabel", *results->session().entryRow())
                    ->text();
        }
        results->close();
    });
    // Rounded to the nearest second, 0.4 would read 0:00:00; the result must be lifted to one
    // second before the clock, the box and the row show it.
    clock.now = 1000.0 + 0.4;
    solveBoard();
    EXPECT_EQ(clockUnderTheBox, u"0:00:01");
    EXPECT_TRUE(completion.endsWith(u"、0:00:01で完成")) << completion.toStdString();
    EXPECT_EQ(entered, u"0:00:01");
    EXPECT_EQ(uitesting::Named<QLabel>(mainWindow, "clockLabel")->text(), u"0:00:01");
}

// The button and the closing of the frame each emit the signal once, so the count goes from 1 to
// 2.
TEST_F(MainWindowFixture, EndButtonAndFrameCloseEndTheProgram) {
    QSignalSpy ended(&mainWindow, &MainWindow::endRequested);
    startGame(3);
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "endButton"), Qt::LeftButton);
    EXPECT_EQ(ended.count(), 1);
    mainWindow.close();
    EXPECT_EQ(ended.count(), 2);
}

TEST_F(MainWindowFixture, PicturesForAPerson) {
    uitesting::SaveGrab(&mainWindow, QStringLiteral("mainWindow-start"));
    startGame(3);
    // The mark is made before the pick, since a mark is refused while a pick waits. The picture
    // then shows both at once.
    press(2, Qt::RightButton);
    press(4);
    uitesting::SaveGrab(&mainWindow, QStringLiteral("mainWindow-3x3-picked"));
    startGame(4);
    swap(0, 5);
    swap(3, 12);
    swap(7, 8);
    press(10, Qt::RightButton);
    const QImage grab = mainWindow.grab().toImage();
    // A grab is measured in device pixels, so on a scaled screen it is larger than the window's
    // logical size by the pixel ratio.
    EXPECT_EQ(grab.size(), mainWindow.size() * mainWindow.devicePixelRatioF());
    uitesting::SaveGrab(&mainWindow, QStringLiteral("mainWindow-4x4-three-swaps"));
}

}  // namespace
