// SPDX-License-Identifier: MIT
// The board as the player sees it: the board area with its pieces and the hit and blow count
// labels, laid out for a board size and drawn from the game's state. Presses on the pieces
// come out as signals. The board is one stop of the Tab key: Tab comes to the piece last
// focused, the arrow keys step the focus from piece to piece, and Tab goes on past the board.
#pragma once

#include <array>

#include <QLabel>

#include "game/game.h"
#include "ui/common/picturebox.h"
#include "ui/main/boardspeech.h"
#include "ui/main/piece.h"

namespace pylko {

class BoardView : public PictureBox {
    Q_OBJECT

public:
    static constexpr int kPieces = GameState::kCells;
    static constexpr int kCountLabels = Board::kMaxLines + 1;  // every line and the heading
    // The object names of the count labels of a row and of a column.
    static constexpr const char* kRowCountsName = "rowCounts";
    static constexpr const char* kColumnCountsName = "columnCounts";

    BoardView(const QRect& geometry, QWidget* parent);

    // Sizes and places the pieces and the count labels for an N x N board, hides the rest.
    void layOut(int boardSize);
    // Everything the state shows: the pieces' numbers, marks and enabled state, the counts.
    // A paused game's pieces and counts are blank, and so are their accessible texts.
    void draw(const GameState& state);
    // One piece, after a pick, a cancel or a mark.
    void drawPiece(const GameState& state, int cell);

    Piece* piece(int k) const { return pieces_[k]; }
    QLabel* hitLabel(int line) const { return hitLabels_[line]; }
    QLabel* blowLabel(int line) const { return blowLabels_[line]; }
    // True when the focus is on one of the pieces.
    bool hasFocusedPiece() const;
    // The piece Tab comes to: the last one focused on this board, else the first.
    Piece* tabStop() const { return pieces_[tabStop_]; }

signals:
    // The left button, Space or Enter on a piece: pick, cancel or exchange.
    void pressed(int cell);
    // The right or middle button, the menu key or Shift+F10 on a piece.
    void markAsked(int cell);
    // An arrow key that leads off the board, `columns` across and `rows` down.
    void edgeReached(int columns, int rows);

private:
    void createPieces();
    void createCountLabels();
    void stepFocus(int piece, int columns, int rows);
    void setTabStop(int piece);
    void drawCounts(const GameState& state);
    void layOutPieces();
    void layOutCountLabels();
    void layOutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                           const QString& heading);

    int boardSize_ = 3;
    int tabStop_ = 0;
    std::array<Piece*, kPieces> pieces_{};
    std::array<QLabel*, kCountLabels> hitLabels_{};
    std::array<QLabel*, kCountLabels> blowLabels_{};
    // Each line's counts as the pieces' descriptions say them, made once per drawing.
    std::array<QString, Board::kMaxLines> lineCountTexts_{};
};

}  // namespace pylko
