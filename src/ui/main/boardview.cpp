// SPDX-License-Identifier: MIT
#include "ui/main/boardview.h"

#include <algorithm>

#include <QApplication>

#include "ui/common/accessiblename.h"
#include "ui/common/controlarray.h"
#include "ui/common/design.h"
#include "ui/common/palette.h"
#include "ui/common/texts.h"
#include "ui/main/boardgeometry.h"

namespace pylko {

namespace {

constexpr double kBoardPoints = 9;  // the designed font of the board area, pieces and labels

}  // namespace

BoardView::BoardView(const QRect& geometry, QWidget* parent)
    : PictureBox(geometry, palette::kBoard, parent) {
    setFont(design::font(kBoardPoints));
    setAccessibleName(tr("盤面"));
    createPieces();
    createCountLabels();
}

// Piece 0 as designed, disabled; the other pieces are its hidden copies.
void BoardView::createPieces() {
    pieces_[0] = new Piece(this);
    pieces_[0]->setText(QStringLiteral("Command1"));
    pieces_[0]->setFont(design::font(kBoardPoints));
    pieces_[0]->setEnabled(false);
    for (int k = 1; k < kPieces; ++k) {
        pieces_[k] = controlarray::newMember(*pieces_[0]);
    }
    for (int k = 0; k < kPieces; ++k) {
        connect(pieces_[k], &Piece::buttonPressed, this, [this, k](Qt::MouseButton button) {
            if (button == Qt::LeftButton) {
                emit pressed(k);
            } else {
                emit markAsked(k);
            }
        });
        connect(pieces_[k], &Piece::focusStep, this,
                [this, k](int columns, int rows) { stepFocus(k, columns, rows); });
        connect(pieces_[k], &Piece::focusEntered, this, [this, k] { setTabStop(k); });
        pieces_[k]->setFocusPolicy(Qt::ClickFocus);
    }
    pieces_[tabStop_]->setFocusPolicy(Qt::StrongFocus);
}

// Only the tab stop takes the Tab key's focus; the mouse and the arrows reach every piece.
void BoardView::setTabStop(int piece) {
    if (piece == tabStop_) {
        return;
    }
    pieces_[tabStop_]->setFocusPolicy(Qt::ClickFocus);
    tabStop_ = piece;
    pieces_[tabStop_]->setFocusPolicy(Qt::StrongFocus);
}

// Count label 0 of each kind as designed, and its hidden copies.
void BoardView::createCountLabels() {
    const auto member0 = [this](const QString& caption, QColor background) {
        auto* label = new QLabel(caption, this);
        label->setFont(design::font(kBoardPoints));
        label->setAlignment(Qt::AlignCenter);
        design::setBackground(label, background, design::kBlack);
        return label;
    };
    hitLabels_[0] = member0(QStringLiteral("Label7"), palette::kHit);
    blowLabels_[0] = member0(QStringLiteral("Label8"), palette::kBlow);
    for (int k = 1; k < kCountLabels; ++k) {
        hitLabels_[k] = controlarray::newMember(*hitLabels_[0]);
        blowLabels_[k] = controlarray::newMember(*blowLabels_[0]);
    }
}

bool BoardView::hasFocusedPiece() const {
    return std::find(pieces_.begin(), pieces_.end(), QApplication::focusWidget()) != pieces_.end();
}

void BoardView::stepFocus(int piece, int columns, int rows) {
    const int n = boardSize_;
    const int r = std::clamp(piece / n + rows, 0, n - 1);
    const int c = std::clamp(piece % n + columns, 0, n - 1);
    if (n * r + c == piece) {
        emit edgeReached(columns, rows);
        return;
    }
    pieces_[n * r + c]->setFocus(Qt::TabFocusReason);
}

void BoardView::layOut(int boardSize) {
    boardSize_ = boardSize;
    if (tabStop_ >= boardSize * boardSize) {
        setTabStop(0);
    }
    layOutPieces();
    layOutCountLabels();
}

// Piece 0 is sized and placed first and every other piece is placed from its geometry as
// the button reports it, so the pieces follow whatever pixel snapping piece 0 received.
void BoardView::layOutPieces() {
    using namespace boardgeometry;
    const int n = boardSize_;
    for (int k = 1; k < kPieces; ++k) {
        pieces_[k]->hide();
    }
    moveChild(pieces_[0], kMargin, kMargin);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            Piece* piece = pieces_[n * r + c];
            const auto side = static_cast<float>(pieceSide(n));
            resizeChild(piece, side, side);
            QFont font = piece->font();
            font.setPointSizeF(pieceFontPoints(n));
            piece->setFont(font);
            if (r != 0 || c != 0) {
                const QRectF p0 = logicalGeometry(pieces_[0]);
                moveChild(piece, p0.x() + (p0.width() + kGap) * c,
                          p0.y() + (p0.height() + kGap) * r);
                piece->show();
            }
        }
    }
}

void BoardView::layOutCountLabels() {
    for (int k = 1; k < kCountLabels; ++k) {
        hitLabels_[k]->hide();
        blowLabels_[k]->hide();
    }
    layOutCountLabels(hitLabels_, boardgeometry::kHitColumn, tr("Ｈ"));
    layOutCountLabels(blowLabels_, boardgeometry::kBlowColumn, tr("Ｂ"));
    const int n = boardSize_;
    hitLabels_[2 * n]->setAccessibleName(tr("ヒットの見出し"));
    blowLabels_[2 * n]->setAccessibleName(tr("ブローの見出し"));
}

// Label 0 is placed first; the other row labels step down from its top as it reports it.
void BoardView::layOutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                                  const QString& heading) {
    using namespace boardgeometry;
    const int n = boardSize_;
    const auto place = [&](QLabel* label, double left, double top) {
        resizeChild(label, kCountSide, kCountSide);
        moveChild(label, left, top);
        QFont font = label->font();
        font.setPointSizeF(kCountFontPoints);
        label->setFont(font);
    };
    place(labels[0], column, rowCountTop(n, 0));
    const double top0 = logicalGeometry(labels[0]).y();
    for (int i = 1; i < 2 * n; ++i) {
        if (i < n) {
            place(labels[i], column, top0 + pitch(n) * i);
        } else {
            place(labels[i], columnCountLeft(n, i - n), column);
        }
        labels[i]->show();
    }
    // What each label heads, for the screen readers' view of it (see accessibility.cpp).
    for (int i = 0; i < 2 * n; ++i) {
        labels[i]->setObjectName(i < n ? kRowCountsName : kColumnCountsName);
    }
    labels[2 * n]->setObjectName(QString());
    place(labels[2 * n], column, column);
    labels[2 * n]->show();
    labels[2 * n]->setText(heading);
}

// The pieces outside the board are hidden and take no presses either.
void BoardView::draw(const GameState& state) {
    drawCounts(state);
    for (int cell = 0; cell < kPieces; ++cell) {
        if (cell < state.cellCount()) {
            drawPiece(state, cell);
        } else {
            pieces_[cell]->setEnabled(false);
        }
    }
}

// A piece shows its number, blank while it waits for its partner, underlined when marked,
// and is enabled while its game is played and while the end of a solved one is shown (the
// game ignores its presses then all the same), disabled once that game is over. Before the first
// game the pieces of the 3x3 layout read 1 to 9 in order.
//
// What a screen reader says of it: "2行3列のこま 7、印あり"; a piece that waits says so, and
// its description gives its row's and its column's counts as the count labels show them.
void BoardView::drawPiece(const GameState& state, int cell) {
    const int n = state.boardSize;
    const bool puzzle = state.phase != Phase::NoGame;
    const int number = puzzle ? state.board.shown[cell] : cell + 1;
    Piece* p = pieces_[cell];
    if (state.isPaused()) {
        // Covered, and pressed to resume the game.
        p->setText(QString());
        p->setEnabled(true);
        updateAccessibleName(p, boardspeech::pausedPieceName(cell / n, cell % n));
        updateAccessibleDescription(p, QString());
        return;
    }
    p->setText(state.isPicked(cell) ? QString() : texts::pieceCaption(number, n));
    if (p->font().underline() != state.isMarked(cell)) {
        QFont font = p->font();
        font.setUnderline(state.isMarked(cell));
        p->setFont(font);
    }
    p->setEnabled(state.phase == Phase::Playing || state.phase == Phase::Solved);
    updateAccessibleName(p, boardspeech::pieceName(cell / n, cell % n, number, state.isPicked(cell),
                                                   state.isMarked(cell)));
    updateAccessibleDescription(
        p, puzzle ? boardspeech::pieceDescriptionOf(lineCountTexts_[cell / n],
                                                    lineCountTexts_[n + cell % n])
                  : QString());
}

// The counts of every line, blank until the first game; the pieces' descriptions follow them
// when the pieces are drawn. A screen reader hears
// "1行目のヒット 2", "3列目のブロー 0", or "なし" before the first game.
void BoardView::drawCounts(const GameState& state) {
    const int n = state.boardSize;
    const bool puzzle = state.phase != Phase::NoGame && !state.isPaused();
    const auto draw = [&](QLabel* label, const QString& name, int place, std::int16_t count) {
        const QString text = puzzle ? texts::numberText(count) : QString();
        label->setText(text);
        updateAccessibleName(label,
                             name.arg(place).arg(text.isEmpty() ? tr("なし") : text.trimmed()));
    };
    for (int r = 0; r < n; ++r) {
        draw(hitLabels_[r], tr("%1行目のヒット %2"), r + 1, state.board.hits[r]);
        draw(blowLabels_[r], tr("%1行目のブロー %2"), r + 1, state.board.blows[r]);
    }
    for (int c = 0; c < n; ++c) {
        draw(hitLabels_[n + c], tr("%1列目のヒット %2"), c + 1, state.board.hits[n + c]);
        draw(blowLabels_[n + c], tr("%1列目のブロー %2"), c + 1, state.board.blows[n + c]);
    }
    for (int line = 0; line < 2 * n; ++line) {
        lineCountTexts_[line] =
            boardspeech::countsText({state.board.hits[line], state.board.blows[line]});
    }
}

}  // namespace pylko
