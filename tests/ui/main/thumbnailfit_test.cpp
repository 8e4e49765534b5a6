// SPDX-License-Identifier: MIT
// Every number of a thumbnail is drawn whole inside its own square, for every board size:
// no ink at a square's edges or in the gaps around it, and a glyph for each character.
#include "main/mainwindowfixture.h"
#include "ui/main/boardgeometry.h"

using namespace pylko;

namespace {

using namespace boardgeometry;

// Text pixels: dark, where the squares and the thumbnail's background are all light.
bool isInk(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 96;
}

// The runs of columns of `area` that hold ink: one per glyph of a short number.
int glyphRuns(const QImage& image, const QRect& area) {
    int runs = 0;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool ink = false;
        for (int y = area.top(); y <= area.bottom() && !ink; ++y) {
            ink = isInk(image, x, y);
        }
        runs += ink && !inRun;
        inRun = ink;
    }
    return runs;
}

int inkIn(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += isInk(image, x, y);
        }
    }
    return count;
}

class ThumbnailFit : public MainWindowFixture, public testing::WithParamInterface<int> {};

TEST_P(ThumbnailFit, NumbersAndCountsStayInsideTheirSquares) {
    const int n = GetParam();
    startGame(n);
    const Board before = game.state().board;
    swap(0, 2);  // 0 and 1 would solve the puzzle
    PictureBox* box = uitesting::Only<HistoryPanel>(mainWindow)->thumbnail(1);
    const QImage image = box->picture();
    const double ratio = image.devicePixelRatio();
    const auto pixels = [&](double x, double y, double side) {
        const QPointF a(x * box->scaleX() * ratio, y * box->scaleY() * ratio);
        const QPointF b((x + side) * box->scaleX() * ratio, (y + side) * box->scaleY() * ratio);
        return QRect(QPoint(qCeil(a.x()), qCeil(a.y())),
                     QPoint(qFloor(b.x()) - 1, qFloor(b.y()) - 1));
    };
    const auto check = [&](const QRect& square, const QString& text, const QString& what) {
        const QRect gapRight(square.right() + 1, square.top(),
                             qCeil(kGap * box->scaleX() * ratio) - 1, square.height());
        const QRect lastColumn(square.right(), square.top(), 1, square.height());
        const QRect lastRow(square.left(), square.bottom(), square.width(), 1);
        EXPECT_EQ(inkIn(image, gapRight), 0) << qPrintable(what) << " runs over its right edge";
        EXPECT_EQ(inkIn(image, lastColumn), 0) << qPrintable(what) << " is cut at the right";
        EXPECT_EQ(inkIn(image, lastRow), 0) << qPrintable(what) << " is cut at the bottom";
        // A digit is one run of inked columns; a full-width letter may be more.
        const bool digits = text.front().isDigit();
        EXPECT_TRUE(digits ? glyphRuns(image, square) == text.size() : inkIn(image, square) > 0)
            << qPrintable(what) << " \"" << qPrintable(text) << "\" does not show whole";
    };
    const double s = pieceSide(n);
    for (int k = 0; k < n * n; ++k) {
        const int value = before.shown[k];
        check(pixels(pieceOffset(n, k % n), pieceOffset(n, k / n), s), QString::number(value),
              QStringLiteral("cell %1 of %2x%2").arg(k).arg(n));
    }
    for (int line = 0; line < 2 * n; ++line) {
        const QPointF at = line < n ? QPointF(kHitColumn, rowCountTop(n, line))
                                    : QPointF(columnCountLeft(n, line - n), kHitColumn);
        check(pixels(at.x(), at.y(), kCountSide), QString::number(before.hits[line]),
              QStringLiteral("hit count %1 of %2x%2").arg(line).arg(n));
        const QPointF blow = line < n ? QPointF(kBlowColumn, rowCountTop(n, line))
                                      : QPointF(columnCountLeft(n, line - n), kBlowColumn);
        check(pixels(blow.x(), blow.y(), kCountSide), QString::number(before.blows[line]),
              QStringLiteral("blow count %1 of %2x%2").arg(line).arg(n));
    }
    check(pixels(kHitColumn, kHitColumn, kCountSide), QStringLiteral("Ｈ"),
          QStringLiteral("hit heading"));
    check(pixels(kBlowColumn, kBlowColumn, kCountSide), QStringLiteral("Ｂ"),
          QStringLiteral("blow heading"));
    uitesting::SaveGrab(box, QStringLiteral("thumbnail-%1x%1").arg(n));
}

INSTANTIATE_TEST_SUITE_P(BoardSizes, ThumbnailFit, testing::Values(2, 3, 4));

}  // namespace
