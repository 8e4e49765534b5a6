// SPDX-License-Identifier: MIT
#include "results/resultstable.h"

#include <algorithm>
#include <vector>

#include "results/codepage932.h"

namespace pylko {

ResultRecord ResultRow::record() const {
    if (stored) {
        return *stored;
    }
    ResultRecord made;
    made.name = codepage932::encodeName(name);
    made.moves = moves;
    made.seconds = seconds;
    return made;
}

std::optional<int> ResultsTable::rank(const FinishedGame& finished) const {
    if (finished.elapsedSeconds == 0) {
        return std::nullopt;
    }
    const int start = bandStart(finished.boardSize);
    const std::int32_t seconds = finished.elapsedSeconds;
    for (int j = start; j < start + kRowsPerBand; ++j) {
        // An equal result ranks above the older one. Empty slots count as 1000 moves in 3600
        // seconds, so a game of 1001 moves finds no place even in an empty band.
        if (finished.moveCount < rows_[j].moves ||
            (finished.moveCount == rows_[j].moves && seconds <= rows_[j].seconds)) {
            return j;
        }
    }
    return std::nullopt;
}

std::optional<int> ResultsTable::insert(const FinishedGame& finished, const QString& name) {
    const std::optional<int> row = rank(finished);
    if (!row) {
        return std::nullopt;
    }
    const int last = bandStart(finished.boardSize) + kRowsPerBand - 1;
    // From the bottom up, so that each row is copied before it is overwritten: for a 3x3 game
    // ranked at row 6, 8 goes to 9, 7 to 8 and 6 to 7. At the band's last row nothing moves.
    for (int i = last - 1; i >= *row; --i) {
        rows_[i + 1] = rows_[i];
    }
    rows_[*row] = ResultRow{name, finished.moveCount, finished.elapsedSeconds, std::nullopt};
    return row;
}

void ResultsTable::reset() {
    rows_.fill(ResultRow{});
}

void ResultsTable::setName(int row, const QString& name) {
    rows_[row].name = name;
    // Without this, encode would write the old bytes and the old name with them.
    rows_[row].stored.reset();
}

void ResultsTable::clearRecordsOf(const ResultsTable& shown) {
    // A record is known by its fields and its band: two rows of one band with equal records
    // are two copies of one result, and each copy shown clears one copy here. A record of
    // another band is another game, however alike its fields.
    Rows cleared;
    for (int band = 0; band < kBands; ++band) {
        const int first = band * kRowsPerBand;
        std::vector<ResultRecord> toClear;
        for (int i = first; i < first + kRowsPerBand; ++i) {
            toClear.push_back(shown.rows_[i].record());
        }
        int next = first;
        for (int i = first; i < first + kRowsPerBand; ++i) {
            const auto match = std::find(toClear.begin(), toClear.end(), rows_[i].record());
            if (match != toClear.end()) {
                toClear.erase(match);
            } else if (!rows_[i].isEmptySlot()) {
                cleared[next++] = rows_[i];
            }
        }
    }
    rows_ = cleared;
}

}  // namespace pylko
