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

QString LastTwo(long value) {
    return QString::fromStdString(NumberText(value)).right(2);
}

}  // namespace

HistoryPanel::HistoryPanel(QWidget* window) {
    for (int k = 0; k < kSlots; ++k) {
        const double left = kColumnLeft[k % 2];
        const double top = kRowTop[k / 2];
        sgamen_[k] = new PictureBox(design::TwipsRect(left, top, kThumbSide, kThumbSide),
                                    palette::kThumbnail, window);
        auto* caption = new QLabel(window);
        caption->setGeometry(design::TwipsRect(left + kCaptionOffsetX, top + kCaptionOffsetY,
                                               kCaptionWidth, kCaptionHeight));
        caption->setFont(design::Font(kCaptionPoints));
        caption->setAlignment(Qt::AlignCenter);
        design::SetBackground(caption, palette::kCaption, design::kBlack);
        kaime_[k] = caption;
        SetCaption(k + 1, k + 1);
        Describe(k + 1);
        QObject::connect(sgamen_[k], &PictureBox::resolutionChanged, sgamen_[k],
                         [this, k] { Redraw(k + 1); });
    }
}

QString HistoryPanel::Caption(int move) {
    //: %1 is the move's number, with a leading blank where a minus sign would stand
    return tr("%1　回目").arg(QString::fromStdString(NumberText(move)));
}

// The caption labels size themselves to their text and keep their left edge.
void HistoryPanel::SetCaption(int slot, int move) {
    moves_[slot - 1] = move;
    QLabel* label = kaime(slot);
    label->setText(Caption(move));
    label->resize(label->sizeHint());
}

void HistoryPanel::ResetHistory() {
    sgamen(4)->Cls();
    SetCaption(4, 4);
    for (int k = 1; k <= 3; ++k) {
        sgamen(k)->SetPicture(sgamen(4)->Picture());
        SetCaption(k, k);
    }
    for (int k = 1; k <= kSlots; ++k) {
        snapshots_[k - 1].reset();
        Describe(k);
    }
}

void HistoryPanel::Redraw(int slot) {
    sgamen(slot)->Cls();
    if (const auto& snapshot = snapshots_[slot - 1]) {
        DrawSnapshot(slot, snapshot->board, snapshot->boardSize);
    }
}

void HistoryPanel::RecordHistory(const Board& board, std::int16_t boardSize,
                                 std::int16_t moveCount) {
    if (moveCount <= kSlots) {
        DrawSnapshot(moveCount, board, boardSize);
        return;
    }
    for (int k = 1; k <= 3; ++k) {
        sgamen(k)->SetPicture(sgamen(k + 1)->Picture());
        SetCaption(k, moves_[k]);
        snapshots_[k - 1] = snapshots_[k];
        Describe(k);
    }
    SetCaption(4, moveCount);
    DrawSnapshot(4, board, boardSize);
}

double HistoryPanel::FittedPoints(const PictureBox* box, const QString& text, double points,
                                  double width) {
    const auto key = std::make_tuple(text, points, width, box->ScaleX(), box->logicalDpiX());
    const auto found = fitted_.find(key);
    if (found != fitted_.end()) {
        return found->second;
    }
    return fitted_[key] = box->FittingPoints(text, points, width);
}

// Every square is filled before its text is drawn, and stands where the last drawing's
// square stood, so a new drawing hides the old one completely. The texts keep their designed
// sizes where they fit their squares; where the widest does not (two digits in a 4 x 4 cell),
// every text of its kind takes the size at which it does, so all numbers stay whole and alike.
void HistoryPanel::DrawSnapshot(int slot, const Board& board, std::int16_t boardSize) {
    using namespace boardgeometry;
    PictureBox* box = sgamen(slot);
    const int n = boardSize;
    const double s = PieceSide(n);
    const auto fitting = [this, box](const QStringList& texts, double points, double width) {
        double fitted = points;
        for (const QString& text : texts) {
            fitted = std::min(fitted, FittedPoints(box, text, points, width));
        }
        return fitted;
    };
    const QString hitHeading = tr("Ｈ");
    const QString blowHeading = tr("Ｂ");
    QStringList cellTexts;
    for (int k = 0; k < n * n; ++k) {
        cellTexts << LastTwo(board.shown[k]);
    }
    QStringList countTexts = {hitHeading, blowHeading};
    for (int line = 0; line < 2 * n; ++line) {
        countTexts << LastTwo(board.hits[line]) << LastTwo(board.blows[line]);
    }
    const double cellPoints = fitting(cellTexts, PieceFontPoints(n) / 2, s);
    const double countPoints = fitting(countTexts, kSnapshotCountPoints, kCountSide);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QPointF at(PieceOffset(n, c), PieceOffset(n, r));
            box->FillBox(QRectF(at, QSizeF(s, s)), palette::kThumbnailCell);
            box->Print(at, cellTexts[n * r + c], cellPoints);
        }
    }
    const auto counts = [&](double column, const auto& values, QColor colour,
                            const QString& heading) {
        for (int line = 0; line < 2 * n; ++line) {
            const QPointF at = line < n ? QPointF(column, RowCountTop(n, line))
                                        : QPointF(ColumnCountLeft(n, line - n), column);
            box->FillBox(QRectF(at, QSizeF(kCountSide, kCountSide)), colour);
            box->Print(at, LastTwo(values[line]), countPoints);
        }
        // Both heading squares are in the hit colour, the blow heading too.
        const QPointF at(column, column);
        box->FillBox(QRectF(at, QSizeF(kCountSide, kCountSide)), palette::kHit);
        box->Print(at, heading, countPoints);
    };
    counts(kHitColumn, board.hits, palette::kHit, hitHeading);
    counts(kBlowColumn, board.blows, palette::kBlow, blowHeading);
    snapshots_[slot - 1] = Snapshot{board, boardSize, DescribeBoard(board, boardSize)};
    Describe(slot);
}

// For a screen reader: "履歴1 1回目の前の盤面", and the board with its counts in words; a slot
// that shows nothing yet says so.
void HistoryPanel::Describe(int slot) {
    PictureBox* box = sgamen(slot);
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
QString HistoryPanel::DescribeBoard(const Board& board, int n) {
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
