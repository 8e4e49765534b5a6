#include "ui/main/historypanel.h"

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
const QColor kHit(0xFF, 0x00, 0xFF);
const QColor kBlow(0x00, 0xFF, 0x00);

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
        box->FillBox(QRectF(at, QSizeF(kCountSide, kCountSide)), kHit);
        box->Print(at, heading, kSnapshotCountPoints);
    };
    counts(kHitColumn, board.hits, kHit, QStringLiteral("Ｈ"));
    counts(kBlowColumn, board.blows, kBlow, QStringLiteral("Ｂ"));
}
