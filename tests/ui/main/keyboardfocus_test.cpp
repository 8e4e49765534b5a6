// SPDX-License-Identifier: MIT
// No keyboard traps: a focus mark that shows on every background, Enter on a focused push
// button presses it, and Escape puts the help window away.
#include <QLineEdit>
#include <QMessageBox>

#include "main/mainwindowfixture.h"
#include "ui/common/enterkeyfilter.h"
#include "ui/common/focusmarkstyle.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

// The backgrounds the controls stand on: dark green behind the size buttons, light yellow around
// the pieces and the results window's Back, cyan in the help window.
const QColor kDarkGreen(0x00, 0x40, 0x00);
const QColor kLightYellow(0xFF, 0xFF, 0x80);
const QColor kCyan(0x00, 0xFF, 0xFF);

TEST(FocusMark, ContrastRatios) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so black on white
    // gives 1.05 / 0.05 = 21, the largest possible, and equal colours give 1.
    EXPECT_NEAR(FocusMarkStyle::contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(FocusMarkStyle::contrast(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(FocusMarkStyle::contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    for (QColor around : {kDarkGreen, kLightYellow, kCyan, QColor(0x80, 0x80, 0xFF)}) {
        EXPECT_GE(FocusMarkStyle::contrast(FocusMarkStyle::outerRing(around), around), 4.5)
            << around.name().toStdString();
        // Only black against white reaches 21, so the two rings are always that pair, in whichever
        // order suits the background.
        EXPECT_EQ(FocusMarkStyle::contrast(FocusMarkStyle::outerRing(around),
                                           FocusMarkStyle::innerRing(around)),
                  21.0);
    }
}

// Supplies the focus style and the Enter filter to the window tests. The filter works for the
// whole application, so it also covers the dialogs; the style is set only on the controls a test
// chooses.
class NoTraps : public MainWindowFixture {
protected:
    FocusMarkStyle style;
    EnterKeyFilter enter;

    // A filter on the application object sees events before the widgets they are sent to,
    // whichever window those are in.
    NoTraps() { QApplication::instance()->installEventFilter(&enter); }
    // Taken off before the member itself is destroyed, so that the application does not carry it
    // into the next test.
    ~NoTraps() override { QApplication::instance()->removeEventFilter(&enter); }

    // Focuses `control` in its active window and grabs it with the focus mark drawn.
    QImage focusedGrab(QWidget* control) {
        // setStyle does not take ownership, so the fixture keeps the style. The window must be
        // active before the focus is set, because hasFocus is true only in the active window. The
        // checks are EXPECTs since ASSERT cannot be used in a function that returns a value.
        control->setStyle(&style);
        QWidget* window = control->window();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(control->hasFocus());
        return control->grab().toImage();
    }

    // The mark is two rings of kRingWidth pixels each, the outer one standing out against
    // what surrounds the control, the inner one against the outer.
    static void expectMark(const QImage& image, QColor around, const char* where) {
        const int w = FocusMarkStyle::kRingWidth;
        const int midY = image.height() / 2;
        const int midX = image.width() / 2;
        // Samples both edges of the outer ring: columns 0 and w - 1 on the left, rows 0 and w - 1
        // at the top, then the outermost column on the right and the innermost row at the bottom.
        const QPoint outer[] = {{0, midY},
                                {w - 1, midY},
                                {midX, 0},
                                {midX, w - 1},
                                {image.width() - 1, midY},
                                {midX, image.height() - w}};
        for (const QPoint& p : outer) {
            const QColor c = image.pixelColor(p * image.devicePixelRatio());
            EXPECT_GE(FocusMarkStyle::contrast(c, around), 3.0)
                << where << " outer ring at " << p.x() << "," << p.y();
        }
        // The inner ring starts at column w, so w + 1 is one pixel into it. It is compared with
        // the outer ring at column 0, not with the background, which it may resemble.
        const QColor inner = image.pixelColor(QPoint(w + 1, midY) * image.devicePixelRatio());
        EXPECT_GE(FocusMarkStyle::contrast(inner, image.pixelColor(0, midY)), 3.0) << where;
    }
};

TEST_F(NoTraps, FocusMarkStandsOutOnEveryWindowsBackground) {
    EXPECT_EQ(FocusMarkStyle::surroundings(uitesting::Named<QPushButton>(mainWindow, "twoButton")),
              kDarkGreen);
    expectMark(focusedGrab(uitesting::Named<QPushButton>(mainWindow, "twoButton")), kDarkGreen,
               "size button");
    startGame(3);
    EXPECT_EQ(FocusMarkStyle::surroundings(uitesting::Only<BoardView>(mainWindow)->piece(4)),
              kLightYellow);
    const QImage piece = focusedGrab(uitesting::Only<BoardView>(mainWindow)->piece(4));
    uitesting::SaveGrab(uitesting::Only<BoardView>(mainWindow)->piece(4),
                        QStringLiteral("focus-mark-piece"));
    expectMark(piece, kLightYellow, "piece");

    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    QPushButton* back =
        uitesting::Named<QPushButton>(*uitesting::OpenWindow<HelpWindow>(), "backButton");
    EXPECT_EQ(FocusMarkStyle::surroundings(back), kCyan);
    expectMark(focusedGrab(back), kCyan, "help window's Back");

    // Set inside the callback; without it the test would pass even if the results window never
    // opened and nothing in there was checked.
    bool checked = false;
    // Must be arranged before the click below, which does not return until the modal window is
    // closed. The callback therefore has to close it itself.
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
        EXPECT_EQ(FocusMarkStyle::surroundings(uitesting::Named<QPushButton>(*w, "backButton")),
                  kLightYellow);
        expectMark(focusedGrab(uitesting::Named<QPushButton>(*w, "backButton")), kLightYellow,
                   "results window's Back");
        checked = true;
        uitesting::Named<QPushButton>(*w, "backButton")->click();
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"), Qt::LeftButton);
    EXPECT_TRUE(checked);
}

TEST_F(NoTraps, UnfocusedControlsCarryNoMark) {
    // The button has the style but not the focus. On dark green the outer ring would be white, as
    // black has too little contrast there, so a white pixel at the left edge would betray a mark.
    uitesting::Named<QPushButton>(mainWindow, "twoButton")->setStyle(&style);
    uitesting::Named<QPushButton>(mainWindow, "threeButton")->setFocus();
    const QImage image = uitesting::Named<QPushButton>(mainWindow, "twoButton")->grab().toImage();
    EXPECT_NE(image.pixelColor(0, image.height() / 2), Qt::white);
}

TEST_F(NoTraps, EnterAndReturnPressTheFocusedButton) {
    // Return is on the main keys and Enter on the keypad, which also sends KeypadModifier. Each is
    // tried with a different board size to show that a new game really started.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int boardSize;
    } cases[] = {{Qt::Key_Return, Qt::NoModifier, 2}, {Qt::Key_Enter, Qt::KeypadModifier, 4}};
    for (const Case& c : cases) {
        QPushButton* size = c.boardSize == 2
                                ? uitesting::Named<QPushButton>(mainWindow, "twoButton")
                                : uitesting::Named<QPushButton>(mainWindow, "fourButton");
        // The random source is prepared first, because the key press starts the game at once.
        random.addFirstPairSwapped(c.boardSize);
        size->setFocus();
        QTest::keyClick(size, c.key, c.modifiers);
        EXPECT_EQ(game.state().boardSize, c.boardSize) << c.key;
        EXPECT_TRUE(uitesting::Only<BoardView>(mainWindow)->piece(0)->isEnabled()) << c.key;

        // The same key picks and then cancels. If one press counted twice, the first would pick
        // and cancel in one go and the pick would be missing here.
        uitesting::Only<BoardView>(mainWindow)->piece(1)->setFocus();
        QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(1), c.key, c.modifiers);
        EXPECT_TRUE(game.state().pick.has_value()) << "Enter picks as Space does";
        QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(1), c.key, c.modifiers);
        EXPECT_FALSE(game.state().pick.has_value()) << "and cancels, once per key";
    }
    // Ctrl+Return is no press: the 4x4 game goes on.
    uitesting::Named<QPushButton>(mainWindow, "threeButton")->setFocus();
    QTest::keyClick(uitesting::Named<QPushButton>(mainWindow, "threeButton"), Qt::Key_Return,
                    Qt::ControlModifier);
    EXPECT_EQ(game.state().boardSize, 4);
}

TEST_F(NoTraps, EnterOnTheHelpWindowsBackAndEscapeHideIt) {
    // The second pass opens the window again after Return has hidden it, so hiding must leave it
    // fit to be shown once more.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
        HelpWindow* help = uitesting::OpenWindow<HelpWindow>();
        ASSERT_TRUE(help->isVisible());
        uitesting::Named<QPushButton>(*help, "backButton")->setFocus();
        QTest::keyClick(uitesting::Named<QPushButton>(*help, "backButton"), key);
        EXPECT_FALSE(help->isVisible()) << key;
        EXPECT_EQ(uitesting::OpenWindow<HelpWindow>(), help) << "hidden, not destroyed";
    }
}

TEST_F(NoTraps, EnterOnTheResultsWindowsBackClosesItOnce) {
    int finished = 0;
    uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
        // Counts the closings, so a key handled both by the filter and by the dialog would show up
        // as 2.
        QObject::connect(w, &QDialog::finished, [&] { ++finished; });
        // The test sets no focus here: the results window itself must open with Back focused.
        EXPECT_EQ(w->focusWidget(), uitesting::Named<QPushButton>(*w, "backButton"));
        QTest::keyClick(uitesting::Named<QPushButton>(*w, "backButton"), Qt::Key_Return);
    });
    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "resultsButton"), Qt::LeftButton);
    EXPECT_EQ(finished, 1);
}

TEST_F(NoTraps, EnterInTheNameBoxIsBackOnce) {
    int finished = 0;
    // The two handlers are nested in the order the windows appear. The inner one has to be ready
    // before Return presses Ok, since the results window follows the message box.
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
            QObject::connect(w, &QDialog::finished, [&] { ++finished; });
            EXPECT_EQ(w->focusWidget(), uitesting::Named<QLineEdit>(*w, "nameEdit"));
            QTest::keyClick(uitesting::Named<QLineEdit>(*w, "nameEdit"), Qt::Key_Return);
        });
        QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Return);
    });
    startGame(2);
    clock.now = 1000.0 + 20.0;
    // Puts the focus on a piece, which is disabled when the game ends, so the focus has to move
    // somewhere else; the last check says where.
    uitesting::Only<BoardView>(mainWindow)->piece(0)->setFocus();
    // Both modal windows open and close within this call, so the count and the focus can be
    // checked right after it.
    solveBoard();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(0)->isEnabled())
        << "the game went all the way through";
    EXPECT_EQ(mainWindow.focusWidget(), uitesting::Named<QPushButton>(mainWindow, "twoButton"))
        << "the focus waits on the size button of the game just played";
}

// Whatever size was played, the focus waits on that size's button once the game is over, so
// that Space starts another game of the same size.
class FocusAfterGame : public MainWindowFixture, public testing::WithParamInterface<int> {};

TEST_P(FocusAfterGame, WaitsOnTheSizeButtonJustPlayed) {
    const int n = GetParam();
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
            QTest::keyClick(uitesting::Named<QLineEdit>(*w, "nameEdit"), Qt::Key_Return);
        });
        QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Return);
    });
    startGame(n);
    clock.now = 1000.0 + 20.0;
    // The last piece of the board, 3 for 2x2 and 15 for 4x4, holds the focus until the end of the
    // game disables it.
    uitesting::Only<BoardView>(mainWindow)->piece(n * n - 1)->setFocus();
    solveBoard();
    // An ASSERT, because where the focus waits means nothing if the game did not finish.
    ASSERT_FALSE(uitesting::Only<BoardView>(mainWindow)->piece(0)->isEnabled())
        << "the game went all the way through";
    EXPECT_EQ(mainWindow.focusWidget(), sizeButton(n));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FocusAfterGame, testing::Values(2, 3, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             // arg replaces both %1 marks with the one value, so 3 becomes 3x3.
                             // Test names may hold only letters, digits and underscores, which
                             // this form keeps to.
                             return QStringLiteral("%1x%1").arg(info.param).toStdString();
                         });

}  // namespace
