// SPDX-License-Identifier: MIT
// The main window's texts in English: counts and moves in their plural forms, the spoken
// time in words, and captions that fit.
#include <memory>

#include <QTranslator>

#include "app/translation.h"
#include "main/mainwindowfixture.h"
#include "ui/main/boardspeech.h"

using namespace pylko;

namespace {

// English installed before the window is made.
class EnglishScope {
protected:
    // Held in a base class of its own so that its lifetime spans the window's. The unique_ptr must
    // stay alive while the texts are checked.
    std::unique_ptr<QTranslator> english{pylko::loadTranslation(*qApp, {QStringLiteral("en")})};
};

// The order of the bases matters: they are built left to right and destroyed in reverse, so the
// translator is loaded before MainWindowFixture is built and outlives it.
class English : protected EnglishScope, public MainWindowFixture {};

TEST_F(English, CountsMovesAndTimesTakeTheirPluralForms) {
    ASSERT_NE(english, nullptr);
    using namespace boardspeech;
    // Hits come before blows in each pair. The time is given in seconds: 75 is one minute and 15
    // seconds, hence 0:01:15.
    struct Case {
        QString said;
        const char* expected;
    } cases[] = {
        {countsText({1, 2}), "1 hit, 2 blows"},
        {countsText({0, 1}), "0 hits, 1 blow"},
        {pieceDescription({1, 0}, {2, 1}), "row: 1 hit, 0 blows; column: 2 hits, 1 blow"},
        {timeAndMovesText(75, 1), "Time 0:01:15, 1 move"},
        {timeAndMovesText(11, 0), "Time 0:00:11, 0 moves"},
        {finishedText(42, 7), "Solved in 0:00:42 with 7 moves"},
        {finishedText(1, 1), "Solved in 0:00:01 with 1 move"},
        {markRefusedText(0, 1, 4), "Row 1, column 2: 4; cannot mark while a piece is picked"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.said, QString::fromLatin1(c.expected));
    }
}

TEST_F(English, AnExchangeAndTheMovesReadAsEnglish) {
    startGame(3);  // shows 2 1 3 / 4 5 6 / 7 8 9
    // Column 1 changes from 2 4 7 to 5 4 7 under 1 4 7. That is 2 hits and 0 blows both times, and
    // the expected message leaves it out.
    swap(0, 4);
    // Row 2 now shows 4 2 6 under 4 5 6, column 2 shows 1 2 8 under 2 5 8, row 1 5 1 3.
    EXPECT_EQ(uitesting::Named<Announcer>(mainWindow, "announcer")->message(),
              u"Swapped row 1, column 1 and row 2, column 2; Row 2, column 2: 2; "
              u"row 2: 2 hits, 0 blows; column 2: 1 hit, 1 blow; row 1: 1 hit, 1 blow");
    EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(1)->text(), u"Move 1");
    QTest::keyClick(uitesting::Only<BoardView>(mainWindow)->piece(4), MainWindow::kTimeAndMovesKey);
    EXPECT_EQ(uitesting::Named<Announcer>(mainWindow, "announcer")->message(),
              u"Time 0:00:00, 1 move");
}

}  // namespace

namespace {

// The English captions, longer than the Japanese ones, fit as well.
TEST_F(English, CaptionsStayWholeInsideTheWindow) {
    startGame(3);
    swap(4, 5);
    const Board board = game.state().board;
    // Records go straight to the panel instead of being played. 32767 is the largest std::int16_t;
    // the int counter can step past it to end the loop.
    for (int move = 32764; move <= 32767; ++move) {
        uitesting::Only<HistoryPanel>(mainWindow)
            ->record(board, 3, static_cast<std::int16_t>(move));
    }
    for (int slot = 1; slot <= HistoryPanel::kSlots; ++slot) {
        QLabel* caption = uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(slot);
        // Slot 1 holds move 32764 and slot 4 move 32767.
        EXPECT_EQ(caption->text(), QStringLiteral("Move %1").arg(32763 + slot));
        const QRect inWindow(caption->mapTo(&mainWindow, QPoint(0, 0)), caption->size());
        EXPECT_TRUE(mainWindow.rect().contains(inWindow)) << slot;
        // A label inside the window can still cut its own text, so the width of the text is
        // checked separately.
        EXPECT_LE(QFontMetrics(caption->font()).horizontalAdvance(caption->text()),
                  caption->contentsRect().width())
            << slot;
    }
    uitesting::SaveGrab(&mainWindow, QStringLiteral("english-mainWindow-move-32767"));
}

}  // namespace
