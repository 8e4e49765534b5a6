// The move history panel: four thumbnails of the board as it stood before each of the last
// four swaps, each under a caption that names the move.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include <QCoreApplication>
#include <QLabel>
#include <QString>

#include "game/board.h"
#include "ui/common/picturebox.h"

class HistoryPanel {
    Q_DECLARE_TR_FUNCTIONS(HistoryPanel)

public:
    static constexpr int kSlots = 4;  // slot 1 top left, 2 top right, 3 bottom left, 4 bottom right

    // Creates the thumbnails thumbnail(1..4) and their captions moveCaption(1..4) on `window`.
    explicit HistoryPanel(QWidget* window);

    // Blanks all four slots under the captions " 1　回目" to " 4　回目".
    void resetHistory();
    // Records the board for move `moveCount`: into its own slot for the first four moves,
    // else after moving every slot one towards slot 1.
    void recordHistory(const Board& board, std::int16_t boardSize, std::int16_t moveCount);
    // Draws the board over whatever the slot shows.
    void drawSnapshot(int slot, const Board& board, std::int16_t boardSize);

    PictureBox* thumbnail(int slot) const { return thumbnails_[slot - 1]; }
    QLabel* moveCaption(int slot) const { return moveCaptions_[slot - 1]; }

    // " 1　回目": the number text of the move, then an ideographic space and 回目.
    static QString caption(int move);

private:
    // What a slot's drawing shows, kept so that the drawing can be made again at another
    // screen resolution.
    struct Snapshot {
        Board board;
        std::int16_t boardSize;
        QString description;  // the board in words, made once with the drawing
    };

    void setCaption(int slot, int move);
    void redraw(int slot);
    void describe(int slot);
    static QString describeBoard(const Board& board, int n);
    double fittedPoints(const PictureBox* box, const QString& text, double points, double width);

    std::array<PictureBox*, kSlots> thumbnails_{};
    std::array<QLabel*, kSlots> moveCaptions_{};
    std::array<int, kSlots> moves_{};  // the move each slot's caption names
    std::array<std::optional<Snapshot>, kSlots> snapshots_;
    // The size each text was fitted to, by text, designed size, width, scale and resolution:
    // a thumbnail shows the same few numbers again and again.
    std::map<std::tuple<QString, double, double, double, int>, double> fitted_;
};
