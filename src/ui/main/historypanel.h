// SPDX-License-Identifier: MIT
// The move history panel: four thumbnails of the board as it stood before each of the last
// four swaps, each under a caption that names the move. The panel keeps those boards and
// the thumbnails paint themselves from them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QFont>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "game/board.h"
#include "ui/common/fontfit.h"
#include "ui/common/picturebox.h"

namespace pylko {

class HistoryPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSlots = 4;  // slot 1 top left, 2 top right, 3 bottom left, 4 bottom right

    // A board as it stood before a move, with what a screen reader hears of it.
    struct Snapshot {
        Board board;
        std::int16_t boardSize = 3;
        std::int16_t move = 0;  // the move made on it
        QString description;    // the board in words, made once
        // The board drawn at a screen's resolution: made at its first paint, it goes with
        // the board from slot to slot, so each board is drawn once.
        mutable QImage drawing;
    };

    // The panel covers its designed place in `window`, up to the window's right edge.
    explicit HistoryPanel(QWidget* window);

    // Blanks all four slots under the captions " 1　回目" to " 4　回目".
    void reset();
    // Keeps the board for move `moveCount`: in its own slot for the first four moves, else
    // after moving every slot's board one towards slot 1.
    void record(const Board& board, std::int16_t boardSize, std::int16_t moveCount);

    // A paused game shows none of its boards, on screen or to a screen reader.
    void setCovered(bool covered);

    PictureBox* thumbnail(int slot) const { return thumbnails_[slot - 1]; }
    QLabel* moveCaption(int slot) const { return moveCaptions_[slot - 1]; }
    const std::optional<Snapshot>& snapshot(int slot) const { return snapshots_[slot - 1]; }

    // " 1　回目": the number text of the move, then an ideographic space and 回目.
    static QString caption(int move);

    // PictureBox::fittingPoints, found once for each text, size, width and resolution: the
    // thumbnails show the same few numbers again and again.
    double fittedPoints(const PictureBox* box, const QString& text, double points, double width);

private:
    void showSlot(int slot);
    void setCaption(QLabel* label, const QString& text);

    std::array<PictureBox*, kSlots> thumbnails_{};
    std::array<QLabel*, kSlots> moveCaptions_{};
    std::array<std::optional<Snapshot>, kSlots> snapshots_;
    fontfit::Cache fitted_;  // for the thumbnails' texts and the captions that are too wide
    QFont designedCaptionFont_;
    int captionHeight_ = 0;  // of a caption at its designed size
    bool covered_ = false;
};

}  // namespace pylko
