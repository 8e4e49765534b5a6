#include "ui/main/historypanel.h"

#include <algorithm>

#include <QStringList>

#include "game/texts.h"
#include "ui/common/design.h"
#include "ui/common/palette.h"
#include "ui/main/boardgeometry.h"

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
    return QString::fromStdString(numberText(value)).right(2);
}

}  // namespace

HistoryPanel::HistoryPanel(QWidget* window) {
    for (int k = 0; k < kSlots; ++k) {
        const double left = kColumnLeft[k % 2];
        const double top = kRowTop[k / 2];
        thumbnails_[k] = new PictureBox(design::twipsRect(left, top, kThumbSide, kThumbSide),
                                        palette::kThumbnail, window);
        auto* caption = new QLabel(window);
        caption->setGeometry(design::twipsRect(left + kCaptionOffsetX, top + kCaptionOffsetY,
                                               kCaptionWidth, kCaptionHeight));
        caption->setFont(design::font(kCaptionPoints));
        caption->setAlignment(Qt::AlignCenter);
        design::setBackground(caption, palette::kCaption, design::kBlack);
        moveCaptions_[k] = caption;
        setCaption(k + 1, k + 1);
        describe(k + 1);
        QObject::connect(thumbnails_[k], &PictureBox::resolutionChanged, thumbnails_[k],
                         [this, k] { redraw(k + 1); });
    }
}

QString HistoryPanel::caption(int move) {
    //: %1 is the move's number, with a leading blank where a minus sign would stand
    return tr("%1　回目").arg(QString::fromStdString(numberText(move)));
}

// The caption labels size themselves to their text and keep their left edge.
void HistoryPanel::setCaption(int slot, int move) {
    moves_[slot - 1] = move;
    QLabel* label = moveCaption(slot);
    label->setText(caption(move));
    label->resize(label->sizeHint());
}

void HistoryPanel::resetHistory() {
    thumbnail(4)->cls();
    setCaption(4, 4);
    for (int k = 1; k <= 3; ++k) {
        thumbnail(k)->setPicture(thumbnail(4)->picture());
        setCaption(k, k);
    }
    for (int k = 1; k <= kSlots; ++k) {
        snapshots_[k - 1].reset();
        describe(k);
    }
}

void HistoryPanel::redraw(int slot) {
    thumbnail(slot)->cls();
    if (const auto& snapshot = snapshots_[slot - 1]) {
        drawSnapshot(slot, snapshot->board, snapshot->boardSize);
    }
}

void HistoryPanel::recordHistory(const Board& board, std::int16_t boardSize,
                                 std::int16_t moveCount) {
    if (moveCount <= kSlots) {
        drawSnapshot(moveCount, board, boardSize);
        return;
    }
    for (int k = 1; k <= 3; ++k) {
        thumbnail(k)->setPicture(thumbnail(k + 1)->picture());
        setCaption(k, moves_[k]);
        snapshots_[k - 1] = snapshots_[k];
        describe(k);
    }
    setCaption(4, moveCount);
    drawSnapshot(4, board, boardSize);
}

double HistoryPanel::fittedPoints(const PictureBox* box, const QString& text, double points,
                                  double width) {
    const auto key = std::make_tuple(text, points, width, box->scaleX(), box->logicalDpiX());
    const auto found = fitted_.find(key);
    if (found != fitted_.end()) {
        return found->second;
    }
    return fitted_[key] = box->fittingPoints(text, points, width);
}

// Every square is filled before its text is drawn, and stands where the last drawing's
// square stood, so a new drawing hides the old one completely. The texts keep their designed
// sizes where they fit their squares; where the widest does not (two digits in a 4 x 4 cell),
// every text of its kind takes the size at which it does, so all numbers stay whole and alike.
void HistoryPanel::drawSnapshot(int slot, const Board& board, std::int16_t boardSize) {
    using namespace boardgeometry;
    PictureBox* box = thumbnail(slot);
    const int n = boardSize;
    const double s = pieceSide(n);
    const auto fitting = [this, box](const QStringList& texts, double points, double width) {
        double fitted = points;
        for (const QString& text : texts) {
            fitted = std::min(fitted, fittedPoints(box, text, points, width));
        }
        return fitted;
    };
    const QString hitHeading = tr("Ｈ");
    const QString blowHeading = tr("Ｂ");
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
            box->fillBox(QRectF(at, QSizeF(s, s)), palette::kThumbnailCell);
            box->print(at, cellTexts[n * r + c], cellPoints);
        }
    }
    const auto counts = [&](double column, const auto& values, QColor colour,
                            const QString& heading) {
        for (int line = 0; line < 2 * n; ++line) {
            const QPointF at = line < n ? QPointF(column, rowCountTop(n, line))
                                        : QPointF(columnCountLeft(n, line - n), column);
            box->fillBox(QRectF(at, QSizeF(kCountSide, kCountSide)), colour);
            box->print(at, lastTwo(values[line]), countPoints);
        }
        // Both heading squares are in the hit colour, the blow heading too.
        const QPointF at(column, column);
        box->fillBox(QRectF(at, QSizeF(kCountSide, kCountSide)), palette::kHit);
        box->print(at, heading, countPoints);
    };
    counts(kHitColumn, board.hits, palette::kHit, hitHeading);
    counts(kBlowColumn, board.blows, palette::kBlow, blowHeading);
    snapshots_[slot - 1] = Snapshot{board, boardSize, describeBoard(board, boardSize)};
    describe(slot);
}

// For a screen reader: "履歴1 1回目の前の盤面", and the board with its counts in words; a slot
// that shows nothing yet says so.
void HistoryPanel::describe(int slot) {
    PictureBox* box = thumbnail(slot);
    const auto& snapshot = snapshots_[slot - 1];
    if (!snapshot) {
        box->setAccessibleName(tr("履歴%1 まだありません").arg(slot));
        box->setAccessibleDescription(QString());
        return;
    }
    box->setAccessibleName(tr("履歴%1 %2回目の前の盤面").arg(slot).arg(moves_[slot - 1]));
    box->setAccessibleDescription(snapshot->description);
}

// "1行目 2 1 3、2行目 4 5 6、3行目 7 8 9。ヒット 行 1 3 3、列 2 2 3。ブロー 行 2 0 0、列 0 0 0。"
QString HistoryPanel::describeBoard(const Board& board, int n) {
    QStringList rows;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int c = 0; c < n; ++c) {
            cells << QString::number(board.shown[n * r + c]);
        }
        rows << tr("%1行目 %2").arg(r + 1).arg(cells.join(u' '));
    }
    const auto lines = [n](const auto& values) {
        QStringList byRow, byColumn;
        for (int line = 0; line < n; ++line) {
            byRow << QString::number(values[line]);
            byColumn << QString::number(values[n + line]);
        }
        return tr("行 %1、列 %2").arg(byRow.join(u' '), byColumn.join(u' '));
    };
    return tr("%1。ヒット %2。ブロー %3。")
        .arg(rows.join(tr("、")), lines(board.hits), lines(board.blows));
}
