#include "ui/main/historypanel.h"

#include <QStringList>

#include "game/texts.h"
#include "ui/common/design.h"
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

const QColor kThumbBackground(0x00, 0xFF, 0xFF);
const QColor kCaptionBackground(0x00, 0xC0, 0x00);
const QColor kCell(0xC0, 0xC0, 0xC0);

QString LastTwo(long value) {
    return QString::fromStdString(NumberText(value)).right(2);
}

}  // namespace

HistoryPanel::HistoryPanel(QWidget* window) {
    for (int k = 0; k < kSlots; ++k) {
        const double left = kColumnLeft[k % 2];
        const double top = kRowTop[k / 2];
        sgamen_[k] = new PictureBox(design::TwipsRect(left, top, kThumbSide, kThumbSide),
                                    kThumbBackground, window);
        auto* caption = new QLabel(window);
        caption->setGeometry(design::TwipsRect(left + kCaptionOffsetX, top + kCaptionOffsetY,
                                               kCaptionWidth, kCaptionHeight));
        caption->setFont(design::Font(kCaptionPoints));
        caption->setAlignment(Qt::AlignCenter);
        design::SetBackground(caption, kCaptionBackground);
        kaime_[k] = caption;
        SetCaption(k + 1, Caption(k + 1));
        sgamen_[k]->setAccessibleName(QStringLiteral("履歴%1 まだありません").arg(k + 1));
        QObject::connect(sgamen_[k], &PictureBox::resolutionChanged, sgamen_[k],
                         [this, k] { Redraw(k + 1); });
    }
}

QString HistoryPanel::Caption(int move) {
    return QString::fromStdString(NumberText(move)) + QStringLiteral("　回目");
}

// The caption labels size themselves to their text and keep their left edge.
void HistoryPanel::SetCaption(int slot, const QString& caption) {
    QLabel* label = kaime(slot);
    label->setText(caption);
    label->resize(label->sizeHint());
}

void HistoryPanel::ResetHistory() {
    sgamen(4)->Cls();
    SetCaption(4, Caption(4));
    for (int k = 1; k <= 3; ++k) {
        sgamen(k)->SetPicture(sgamen(4)->Picture());
        SetCaption(k, Caption(k));
    }
    for (int k = 1; k <= kSlots; ++k) {
        sgamen(k)->setAccessibleName(QStringLiteral("履歴%1 まだありません").arg(k));
        sgamen(k)->setAccessibleDescription(QString());
        snapshots_[k - 1].reset();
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
        SetCaption(k, kaime(k + 1)->text());
        sgamen(k)->setAccessibleName(SnapshotName(k));
        sgamen(k)->setAccessibleDescription(sgamen(k + 1)->accessibleDescription());
        snapshots_[k - 1] = snapshots_[k];
    }
    SetCaption(4, Caption(moveCount));
    DrawSnapshot(4, board, boardSize);
}

// Every square is filled before its text is drawn, and stands where the last drawing's
// square stood, so a new drawing hides the old one completely.
void HistoryPanel::DrawSnapshot(int slot, const Board& board, std::int16_t boardSize) {
    using namespace boardgeometry;
    PictureBox* box = sgamen(slot);
    const int n = boardSize;
    const double s = PieceSide(n);
    const double cellPoints = PieceFontPoints(n) / 2;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QPointF at(PieceOffset(n, c), PieceOffset(n, r));
            box->FillBox(QRectF(at, QSizeF(s, s)), kCell);
            box->Print(at, LastTwo(board.shown[n * r + c]), cellPoints);
        }
    }
    const auto counts = [&](double column, const auto& values, QColor colour,
                            const QString& heading) {
        for (int line = 0; line < 2 * n; ++line) {
            const QPointF at = line < n ? QPointF(column, RowCountTop(n, line))
                                        : QPointF(ColumnCountLeft(n, line - n), column);
            box->FillBox(QRectF(at, QSizeF(kCountSide, kCountSide)), colour);
            box->Print(at, LastTwo(values[line]), kSnapshotCountPoints);
        }
        // Both heading squares are in the hit colour, the blow heading too.
        const QPointF at(column, column);
        box->FillBox(QRectF(at, QSizeF(kCountSide, kCountSide)), kHitColour);
        box->Print(at, heading, kSnapshotCountPoints);
    };
    counts(kHitColumn, board.hits, kHitColour, QStringLiteral("Ｈ"));
    counts(kBlowColumn, board.blows, kBlowColour, QStringLiteral("Ｂ"));
    Describe(slot, board, boardSize);
    snapshots_[slot - 1] = Snapshot{board, boardSize};
}

// "履歴1 1回目の前の盤面", from the slot's caption.
QString HistoryPanel::SnapshotName(int slot) const {
    QString move = kaime(slot)->text();
    move.remove(QChar(u'　'));
    move = move.trimmed();
    return QStringLiteral("履歴%1 %2の前の盤面").arg(slot).arg(move);
}

// For a screen reader: the slot's name, and the board with its counts in words.
void HistoryPanel::Describe(int slot, const Board& board, std::int16_t boardSize) {
    const int n = boardSize;
    sgamen(slot)->setAccessibleName(SnapshotName(slot));
    QStringList rows;
    for (int r = 0; r < n; ++r) {
        QStringList cells;
        for (int c = 0; c < n; ++c) {
            cells << QString::number(board.shown[n * r + c]);
        }
        rows << QStringLiteral("%1行目 %2").arg(r + 1).arg(cells.join(u' '));
    }
    const auto lines = [n](const auto& values) {
        QStringList byRow, byColumn;
        for (int line = 0; line < n; ++line) {
            byRow << QString::number(values[line]);
            byColumn << QString::number(values[n + line]);
        }
        return QStringLiteral("行 %1、列 %2").arg(byRow.join(u' '), byColumn.join(u' '));
    };
    sgamen(slot)->setAccessibleDescription(
        rows.join(QStringLiteral("、")) + QStringLiteral("。ヒット ") + lines(board.hits) +
        QStringLiteral("。ブロー ") + lines(board.blows) + QStringLiteral("。"));
}
