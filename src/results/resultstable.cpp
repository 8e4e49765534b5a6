// SPDX-License-Identifier: MIT
#include "results/resultstable.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "results/resultscodec.h"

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

void ResultsTable::clearRecordsOf(const ResultsTable& shown) {
    // A record is known by its 16 bytes and its band: two rows of one band with equal bytes
    // are two copies of one result, and each copy shown clears one copy here. A record of
    // another band is another game, however alike its bytes.
    const QByteArray shownBytes = resultscodec::encode(shown);
    const QByteArray nowBytes = resultscodec::encode(*this);
    const auto recordAt = [](const QByteArray& bytes, int row) {
        return bytes.mid(row * ResultRecord::kSize, ResultRecord::kSize);
    };
    Rows cleared;
    for (int band = 0; band < kBands; ++band) {
        const int first = band * kRowsPerBand;
        std::vector<QByteArray> toClear;
        for (int i = first; i < first + kRowsPerBand; ++i) {
            toClear.push_back(recordAt(shownBytes, i));
        }
        int next = first;
        for (int i = first; i < first + kRowsPerBand; ++i) {
            const auto match = std::find(toClear.begin(), toClear.end(), recordAt(nowBytes, i));
            if (match != toClear.end()) {
                toClear.erase(match);
            } else if (!rows_[i].isEmptySlot()) {
                cleared[next++] = rows_[i];
            }
        }
    }
    rows_ = cleared;
}
