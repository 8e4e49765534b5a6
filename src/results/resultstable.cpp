#include "results/resultstable.h"

#include <algorithm>
#include <limits>

SplitTime splitSeconds(std::int32_t seconds) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int16_t>::max();
    SplitTime split;
    split.secs = static_cast<std::int16_t>(seconds % 60);
    const std::int32_t t = seconds / 60;
    split.minutes = static_cast<std::int16_t>(t % 60);
    split.hours = static_cast<std::int16_t>(std::clamp(t / 60, kMin, kMax));
    return split;
}

std::optional<int> ResultsTable::rank(const FinishedGame& finished) const {
    if (finished.elapsedSeconds == 0) {
        return std::nullopt;
    }
    const int start = bandStart(finished.boardSize);
    const std::int32_t seconds = finished.elapsedSeconds;
    for (int j = start; j < start + kRowsPerBand; ++j) {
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
    rows_[row].stored.reset();
}
