// SPDX-License-Identifier: MIT
// The history panel: what each slot shows after some swaps, and what a thumbnail looks like.
#include "main/mainwindowfixture.h"
#include "ui/main/boardgeometry.h"

using namespace pylko;

namespace {

using uitesting::MajorityColour;

// Gives the history tests a way to make a steady run of swaps and to read a thumbnail's picture at
// positions in the thumbnail's own layout units.
class History : public MainWindowFixture {
protected:
    QImage slotPicture(int k) const {
        return uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(k)->picture();
    }
    // Swaps of a 3x3 board that never solve it: each position differs from the last.
    void makeSwaps(int count) {
        // Cells count from 0, row by row. No pair touches cells 0 to 2, so the top row of a 3x3
        // start keeps its 2 1 3 and the board stays unsolved.
        static constexpr int kPairs[][2] = {{4, 5}, {5, 6}, {6, 7}, {7, 8}, {3, 4}};
        // The count runs on from one call to the next: after makeSwaps(4), makeSwaps(1) takes the
        // fifth pair, {3, 4}, and the swap after that begins again with {4, 5}.
        for (int i = 0; i < count; ++i, ++swapsMade_) {
            swap(kPairs[swapsMade_ % 5][0], kPairs[swapsMade_ % 5][1]);
        }
    }
    int swapsMade_ = 0;
    // Turns layout units into device pixels by way of the box's scale and the picture's pixel
    // ratio. toAlignedRect rounds outwards, so two pixels are then taken off each side to keep
    // borders and neighbours out of the sample. At scale and ratio 1, the cell at 4,4 of size 30
    // becomes the 26x26 pixels from 6,6.
    QRect pixelsOf(int slot, double x, double y, double w, double h) const {
        PictureBox* box = uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(slot);
        const qreal dpr = slotPicture(slot).devicePixelRatio();
        return QRectF(x * box->scaleX() * dpr, y * box->scaleY() * dpr, w * box->scaleX() * dpr,
                      h * box->scaleY() * dpr)
            .toAlignedRect()
            .adjusted(2, 2, -2, -2);
    }
};

TEST_F(History, FirstSwapDrawsTheStartIntoSlotOne) {
    startGame(3);
    // Taken after the game starts and before the first swap, so it serves as the empty picture for
    // all four slots.
    const QImage blank = slotPicture(1);
    makeSwaps(1);
    EXPECT_FALSE(slotPicture(1) == blank);
    // The first swap fills slot 1 and leaves the others alone: nothing shifts while there are free
    // slots.
    for (int k = 2; k <= 4; ++k) {
        EXPECT_TRUE(slotPicture(k) == blank) << k;
    }
    EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(1)->text(), u" 1　回目");
}

TEST_F(History, EachSlotTakesWhatTheNextShowedAndCaptionsFollow) {
    startGame(3);
    // Four swaps fill the four slots, so every swap in the loop below has to push the oldest
    // picture out.
    makeSwaps(4);
    for (int made = 5; made <= 10; ++made) {
        // The vector counts from 0 and the slots from 1, so before[k] is what slot k + 1 showed.
        // It must be filled before the next swap.
        std::vector<QImage> before;
        for (int k = 1; k <= 4; ++k) {
            before.push_back(slotPicture(k));
        }
        makeSwaps(1);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_TRUE(slotPicture(k) == before[k]) << "after " << made << " swaps, slot " << k;
        }
        // The fifth swap is the first to shift the captions, from 1 to 4 to 2 to 5.
        if (made == 5) {
            EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(1)->text(),
                      u" 2　回目");
            EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(2)->text(),
                      u" 3　回目");
            EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(3)->text(),
                      u" 4　回目");
            EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(4)->text(),
                      u" 5　回目");
        }
    }
    // After ten swaps the slots hold moves 7 to 10, so only slot 4 has a caption with two digits
    // and should be wider than slot 3.
    EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(4)->text(), u" 10　回目");
    EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(1)->text(), u" 7　回目");
    EXPECT_GE(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(4)->width(),
              uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(4)->sizeHint().width());
    EXPECT_GT(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(4)->width(),
              uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(3)->width())
        << "the label grew to fit";
}

TEST_F(History, NewPuzzleBlanksEverySlot) {
    startGame(3);
    // Six swaps leave the captions at 3 to 6, so the new game has to reset the numbers as well as
    // the pictures.
    makeSwaps(6);
    startGame(2);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(MajorityColour(slotPicture(k), slotPicture(k).rect()), 0x00FFFFu) << k;
        EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(k)->text(),
                  QStringLiteral(" %1　回目").arg(k));
    }
}

TEST_F(History, ThumbnailShowsCellsCountsAndHeadingsWhereTheBoardHasThem) {
    using namespace boardgeometry;
    startGame(2);
    swap(2, 3);
    const QImage image = slotPicture(1);
    // Each of the two columns and rows of cells starts 32 units after the one before, and a cell
    // is 30 units wide.
    for (double x : {4.0, 36.0}) {
        for (double y : {4.0, 36.0}) {
            EXPECT_EQ(MajorityColour(image, pixelsOf(1, x, y, 30, 30)), 0xC0C0C0u) << x << "," << y;
        }
    }
    // Hit counts lie at 72 and blow counts at 84, to the right of the rows and below the columns.
    // Each pass checks one row and the column with the same index: 24 is the first, 56 the second.
    for (double along : {24.0, 56.0}) {
        EXPECT_EQ(MajorityColour(image, pixelsOf(1, 72, along, 10, 10)), 0xFF00FFu);
        EXPECT_EQ(MajorityColour(image, pixelsOf(1, along, 72, 10, 10)), 0xFF00FFu);
        EXPECT_EQ(MajorityColour(image, pixelsOf(1, 84, along, 10, 10)), 0x00FF00u);
        EXPECT_EQ(MajorityColour(image, pixelsOf(1, along, 84, 10, 10)), 0x00FF00u);
    }
    EXPECT_EQ(MajorityColour(image, pixelsOf(1, 72, 72, 10, 10)), 0xFF00FFu) << "Ｈ heading";
    EXPECT_EQ(MajorityColour(image, pixelsOf(1, 84, 84, 10, 10)), 0xFF00FFu) << "Ｂ heading";
    // The cells end at 36 + 30 = 66 and the counts begin at 72, so this strip lies in the gap
    // between them. At scale 1, rounding and trimming leave two rows of pixels to sample.
    EXPECT_EQ(MajorityColour(image, pixelsOf(1, 4, 66.5, 18, 5)), 0x00FFFFu) << "background";
    // On the board the Ｂ heading is green.
    EXPECT_EQ(
        uitesting::Only<BoardView>(mainWindow)->blowLabel(4)->palette().color(QPalette::Window),
        QColor(0x00, 0xFF, 0x00));
    // Some text was drawn: the cell squares are not plain grey.
    const QRect cell = pixelsOf(1, 4, 4, 30, 30);
    // The majority colour would be the same with no digit drawn, so one dark pixel is searched
    // for; both loops stop at the first one found.
    bool dark = false;
    for (int y = cell.top(); y <= cell.bottom() && !dark; ++y) {
        for (int x = cell.left(); x <= cell.right() && !dark; ++x) {
            dark = qGray(image.pixel(x, y)) < 64;
        }
    }
    EXPECT_TRUE(dark);
    uitesting::SaveGrab(&mainWindow, QStringLiteral("mainWindow-2x2-history"));
}

}  // namespace

namespace {

// The captions of the last four moves, from `lastMove` - 3 on, stand whole inside the window.
void expectCaptionsFit(MainWindow& mainWindow, const Game& game, int lastMove,
                       const QString& grabName) {
    // Feeds the panel directly, so large move numbers need no real play. The board is the same
    // each time because only the captions matter here.
    const Board board = game.state().board;
    for (int move = lastMove - 3; move <= lastMove; ++move) {
        uitesting::Only<HistoryPanel>(mainWindow)
            ->record(board, 3, static_cast<std::int16_t>(move));
    }
    for (int slot = 1; slot <= HistoryPanel::kSlots; ++slot) {
        QLabel* caption = uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(slot);
        // Four records replace whatever the slots held. With lastMove 10 they are moves 7 to 10,
        // and slot 1 shows 10 - 4 + 1 = 7.
        EXPECT_EQ(caption->text(), HistoryPanel::caption(lastMove - 4 + slot));
        // The caption's corner is mapped to window coordinates because its own position is
        // relative to its parent.
        const QRect inWindow(caption->mapTo(&mainWindow, QPoint(0, 0)), caption->size());
        EXPECT_TRUE(mainWindow.rect().contains(inWindow))
            << "slot " << slot << " at move " << lastMove << " reaches past the window";
        // Being inside the window is not enough: the text must also fit the label's contents, or
        // it would be drawn cut off.
        const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        EXPECT_LE(textWidth, caption->contentsRect().width())
            << "slot " << slot << " at move " << lastMove << " is cut";
        const QRect thumbnail(uitesting::Only<HistoryPanel>(mainWindow)
                                  ->thumbnail(slot)
                                  ->mapTo(&mainWindow, QPoint(0, 0)),
                              uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(slot)->size());
        // A caption that grows in height must not run down over the thumbnail of its slot.
        EXPECT_LE(inWindow.bottom(), thumbnail.top()) << "slot " << slot << " covers its picture";
    }
    uitesting::SaveGrab(&mainWindow, grabName);
}

class CaptionFit : public MainWindowFixture, public testing::WithParamInterface<int> {};

TEST_P(CaptionFit, CaptionsStayWholeInsideTheWindow) {
    startGame(3);
    swap(4, 5);
    expectCaptionsFit(mainWindow, game, GetParam(),
                      QStringLiteral("mainWindow-history-move-%1").arg(GetParam()));
}

// 10, 100 and 1000 are the first numbers with one more digit, so captions of two lengths stand
// side by side, such as 97 to 99 and 100. 32767 is the largest move number the cast to
// std::int16_t can hold.
INSTANTIATE_TEST_SUITE_P(Moves, CaptionFit, testing::Values(10, 100, 1000, 32767));

TEST_F(History, CaptionsThatFitKeepTheirDesignedSize) {
    startGame(3);
    // Leaves moves 7 to 10 in the slots, so even a caption with two digits has to keep the full
    // 20.25 points.
    makeSwaps(10);
    for (int slot = 1; slot <= HistoryPanel::kSlots; ++slot) {
        EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(slot)->font().pointSizeF(),
                  20.25)
            << slot;
    }
    // The same window then takes five-digit moves, which fit only in a smaller font. This has to
    // come before the new game below, which must undo the shrinking.
    expectCaptionsFit(mainWindow, game, 32767, QStringLiteral("mainWindow-history-shrunk"));
    EXPECT_LT(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(4)->font().pointSizeF(),
              20.25);
    startGame(3);
    EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(4)->font().pointSizeF(), 20.25)
        << "a new game's captions are designed again";
}

}  // namespace
