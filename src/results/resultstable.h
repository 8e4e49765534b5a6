// SPDX-License-Identifier: MIT
// The results table as a value: the five best games of each board size, best first, how a
// finished game enters it, and the Reset. It knows no file and no window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "game/finishedgame.h"
#include "results/resultrecord.h"

namespace pylko {

// One row: what the window shows, and the record it was read from, field for field, which is
// written back unchanged as long as nobody changes the row.
struct ResultRow {
    // A slot that no game has filled: these take part in the ranking like a real result.
    static constexpr std::int16_t kEmptyMoves = 1000;
    static constexpr std::int32_t kEmptySeconds = 3600;

    QString name;
    std::int16_t moves = kEmptyMoves;
    std::int32_t seconds = kEmptySeconds;
    std::optional<ResultRecord> stored;  // none: made from the values above

    bool isEmptySlot() const { return moves == kEmptyMoves && seconds == kEmptySeconds; }
    // The record the row is in the file: the one it was read from, else one made from its
    // values. Two rows are the same record when their records are equal.
    ResultRecord record() const;
    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

class ResultsTable {
public:
    static constexpr int kRows = 15;  // rows 0-4: 2x2, 5-9: 3x3, 10-14: 4x4, best first
    static constexpr int kRowsPerBand = 5;
    static constexpr int kBands = kRows / kRowsPerBand;
    using Rows = std::array<ResultRow, kRows>;

    // The first row of the band of board size n (2, 3 or 4).
    static int bandStart(int boardSize) { return kRowsPerBand * (boardSize - 2); }

    ResultsTable() = default;  // fifteen empty slots
    explicit ResultsTable(const Rows& rows) : rows_(rows) {}

    // The row a finished game would take: the first row of its band that it beats or
    // equals (fewer moves, or as many and no more time). A game of 0 seconds is no game.
    std::optional<int> rank(const FinishedGame& finished) const;
    // Enters the game where it ranks, under `name`; the rows below move down a row, records
    // and all, and the band's last row drops out. Gives the row it opened.
    std::optional<int> insert(const FinishedGame& finished, const QString& name);
    // Every row back to an empty slot.
    void reset();
    // A Reset made again on this table, which the file holds now: the records of `shown`
    // (the table a window read and reset) are cleared; records stored since stay, in their
    // order, at the top of their band, and the rest of the band is empty slots.
    void clearRecordsOf(const ResultsTable& shown);
    // The name typed for `row`; the row's record is made anew.
    void setName(int row, const QString& name);

    const Rows& rows() const { return rows_; }
    const ResultRow& row(int row) const { return rows_[row]; }
    const QString& name(int row) const { return rows_[row].name; }
    std::int16_t moves(int row) const { return rows_[row].moves; }
    std::int32_t seconds(int row) const { return rows_[row].seconds; }

    friend bool operator==(const ResultsTable&, const ResultsTable&) = default;

private:
    Rows rows_;
};

}  // namespace pylko
