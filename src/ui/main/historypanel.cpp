// SPDX-License-Identifier: MIT
#include "ui/main/historypanel.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include "ui/common/design.h"
#include "ui/common/fontfit.h"
#include "ui/common/palette.h"
#include "ui/common/texts.h"
#include "ui/main/boardgeometry.h"
#include "ui/main/boardspeech.h"

namespace pylko {

namespace {

// Designed places in twips: captions above their thumbnails, two columns, two rows.
constexpr double kColumnLeft[] = {6600, 8880};
constexpr double kRowTop[] = {1920, 4800};
constexpr double kThumbSide = 2000;
constexpr double kCaptionOffsetX = 240;  // caption left, from the thumbnail's left
constexpr double kCaptionOffsetY = -480;
constexpr double kCaptionWidth = 1425;
constexpr double kCaptionHeight = 405;
constexpr double kCaptionPoints = 20.25;

QString lastTwo(long value) {
    return texts::numberText(value).right(2);
}

// A thumbnail draws the board its panel keeps for its slot, blank while there is none.
class Thumbnail : public PictureBox {
public:
    Thumbnail(const QRect& geometry, HistoryPanel* panel, int slot)
        : PictureBox(geometry, palette::kThumbnail, panel), panel_(panel), slot_(slot) {}

protected:
    bool hasContents() const override { return panel_->snapshot(slot_).has_value(); }
    void drawContents(QPainter& painter) const override;
    QImage shownPicture() const override;

private:
    HistoryPanel* panel_;
    int slot_;
};

QImage Thumbnail::shownPicture() const {
    const auto& snapshot = panel_->snapshot(slot_);
    if (!snapshot) {
        return picture();
    }
    QImage& drawing = snapshot->drawing;
    if (drawing.isNull() || drawing.devicePixelRatio() != devicePixelRatioF() ||
        drawing.deviceIndependentSize() != QSizeF(contentsRect().size())) {
        drawing = picture();
    }
    return drawing;
}

// Every square is filled before its text is drawn. The texts keep their designed sizes where
// they fit their squares; where the widest does not (two digits in a 4 x 4 cell), every text
// of its kind takes the size at which it does, so all numbers stay whole and alike.
void Thumbnail::drawContents(QPainter& painter) const {
    using namespace boardgeometry;
    const auto& snapshot = panel_->snapshot(slot_);
    if (!snapshot) {
        return;
    }
    const Board& board = snapshot->board;
    const int n = snapshot->boardSize;
    const double s = pieceSide(n);
    const auto fitting = [this](const QStringList& texts, double points, double width) {
        double fitted = points;
        for (const QString& text : texts) {
            fitted = std::min(fitted, panel_->fittedPoints(this, text, points, width));
        }
        return fitted;
    };
    const QString hitHeading = HistoryPanel::tr("Ｈ");
    const QString blowHeading = HistoryPanel::tr("Ｂ");
    QStringList cellTexts;
    for (int k = 0; k < n * n; ++k) {
        cellTexts << lastTwo(board.shown[k]);
    }
    QStringList countTexts = {hitHeading, blowHeading};
    for (int line = 0; line < 2 * n; ++line) {
        countTexts << lastTwo(board.hits[line]) << lastTwo(board.blows[line]);
    }
    const double cellPoints = fitting(cellTexts, pieceFontPoints(n) / 2, s);
    const double countPoints = fitting(countTexts, kSnapshotCountPoints, kCountSide);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QPointF at(pieceOffset(n, c), pieceOffset(n, r));
            fillBox(painter, QRectF(at, QSizeF(s, s)), palette::kThumbnailCell);
            print(painter, at, cellTexts[n * r + c], cellPoints);
        }
    }
    const auto counts = [&](double column, const auto& values, QColor colour,
                            const QString& heading) {
        for (int line = 0; line < 2 * n; ++line) {
            const QPointF at = line < n ? QPointF(column, rowCountTop(n, line))
                                        : QPointF(columnCountLeft(n, line - n), column);
            fillBox(painter, QRectF(at, QSizeF(kCountSide, kCountSide)), colour);
            print(painter, at, lastTwo(values[line]), countPoints);
        }
        // Both heading squares are in the hit colour, the blow heading too.
        const QPointF at(column, column);
        fillBox(painter, QRectF(at, QSizeF(kCountSide, kCountSide)), palette::kHit);
        print(painter, at, heading, countPoints);
    };
    counts(kHitColumn, board.hits, palette::kHit, hitHeading);
    counts(kBlowColumn, board.blows, palette::kBlow, blowHeading);
}

}  // namespace

HistoryPanel::HistoryPanel(QWidget* window)
    : QWidget(window), designedCaptionFont_(design::font(kCaptionPoints)) {
    const QRect designed = design::twipsRect(
        kColumnLeft[0], kRowTop[0] + kCaptionOffsetY, kColumnLeft[1] + kThumbSide - kColumnLeft[0],
        kRowTop[1] + kThumbSide - kRowTop[0] - kCaptionOffsetY);
    setGeometry(designed.left(), designed.top(), window->width() - designed.left(),
                designed.height());
    const QPoint origin = designed.topLeft();
    for (int k = 0; k < kSlots; ++k) {
        const double left = kColumnLeft[k % 2];
        const double top = kRowTop[k / 2];
        thumbnails_[k] = new Thumbnail(
            design::twipsRect(left, top, kThumbSide, kThumbSide).translated(-origin), this, k + 1);
        auto* label = new QLabel(this);
        label->setGeometry(design::twipsRect(left + kCaptionOffsetX, top + kCaptionOffsetY,
                                             kCaptionWidth, kCaptionHeight)
                               .translated(-origin));
        label->setFont(designedCaptionFont_);
        label->setAlignment(Qt::AlignCenter);
        design::setBackground(label, palette::kCaption, design::kBlack);
        label->setText(caption(k + 1));
        captionHeight_ = label->sizeHint().height();
        moveCaptions_[k] = label;
        showSlot(k + 1);
    }
}

QString HistoryPanel::caption(int move) {
    //: %1 is the move's number, with a leading blank where a minus sign would stand
    return tr("%1　回目").arg(texts::numberText(move));
}

void HistoryPanel::reset() {
    for (int k = 1; k <= kSlots; ++k) {
        snapshots_[k - 1].reset();
        showSlot(k);
    }
}

void HistoryPanel::record(const Board& board, std::int16_t boardSize, std::int16_t moveCount) {
    Snapshot snapshot{board, boardSize, moveCount, boardspeech::boardText(board, boardSize),
                      QImage()};
    if (moveCount <= kSlots) {
        snapshots_[moveCount - 1] = std::move(snapshot);
        showSlot(moveCount);
        return;
    }
    std::move(snapshots_.begin() + 1, snapshots_.end(), snapshots_.begin());
    snapshots_[kSlots - 1] = std::move(snapshot);
    for (int k = 1; k <= kSlots; ++k) {
        showSlot(k);
    }
}

void HistoryPanel::setCovered(bool covered) {
    if (covered_ == covered) {
        return;
    }
    covered_ = covered;
    setVisible(!covered);
    for (int k = 1; k <= kSlots; ++k) {
        showSlot(k);
    }
}

double HistoryPanel::fittedPoints(const PictureBox* box, const QString& text, double points,
                                  double width) {
    return fitted_.fittingPoints(text, points, width * box->scaleX(), box);
}

// A caption keeps its designed size while it fits the width of its thumbnail, which it stands
// over shifted to the right; a longer one (from move 100 on, or in another language) takes the
// largest size at which it does, so that the right-hand captions stay inside the window.
void HistoryPanel::setCaption(QLabel* label, const QString& text) {
    const int room = design::pixels(kThumbSide) - label->contentsMargins().left() -
                     label->contentsMargins().right() - 2 * label->margin();
    const auto fits = [&](double size) {
        return QFontMetricsF(design::font(size), label).horizontalAdvance(text) <= room;
    };
    double points = kCaptionPoints;
    if (QFontMetricsF(designedCaptionFont_, label).horizontalAdvance(text) > room) {
        points = fitted_.fitted(text, kCaptionPoints, room, label,
                                [&] { return fontfit::stepDown(kCaptionPoints, fits); });
    }
    if (label->font().pointSizeF() != points) {
        label->setFont(points == kCaptionPoints ? designedCaptionFont_ : design::font(points));
    }
    label->setText(text);
    label->resize(label->sizeHint().width(), captionHeight_);
}

// A slot's caption names the move of its board, or the slot's own number while it is blank;
// the caption labels size themselves to their text and keep their left edge.
//
// For a screen reader: "履歴1 1回目の前の盤面", and the board with its counts in words; a slot
// that shows nothing yet says so.
void HistoryPanel::showSlot(int slot) {
    const auto& snapshot = snapshots_[slot - 1];
    setCaption(moveCaption(slot), caption(snapshot ? snapshot->move : slot));
    PictureBox* box = thumbnail(slot);
    if (!snapshot) {
        box->setAccessibleName(tr("履歴%1 まだありません").arg(slot));
        box->setAccessibleDescription(QString());
    } else {
        box->setAccessibleName(tr("履歴%1 %2回目の前の盤面").arg(slot).arg(snapshot->move));
        box->setAccessibleDescription(covered_ ? QString() : snapshot->description);
    }
    box->update();
}

}  // namespace pylko
