#include "results/resultstable.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QCoreApplication>

#include "results/codepage932.h"

namespace {

using Rows = ResultsTable::Rows;

// The rows of the file's bytes. Only a record the file holds whole keeps its bytes; the
// others read as zero and become empty slots.
Rows decodeRows(const QByteArray& bytes) {
    Rows rows;
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        ResultRecord::Bytes raw{};
        const qsizetype offset = qsizetype{ResultRecord::kSize} * i;
        const qsizetype held = std::clamp<qsizetype>(bytes.size() - offset, 0, ResultRecord::kSize);
        std::copy_n(bytes.constData() + offset, held, reinterpret_cast<char*>(raw.data()));
        const ResultRecord resultRecord = ResultRecord::fromBytes(raw);
        ResultRow& row = rows[i];
        row.name = codepage932::decodeName(resultRecord.name);
        row.moves = resultRecord.moves == 0 ? ResultsTable::kEmptyMoves : resultRecord.moves;
        row.seconds =
            resultRecord.seconds == 0 ? ResultsTable::kEmptySeconds : resultRecord.seconds;
        if (held == ResultRecord::kSize) {
            row.stored = raw;
        }
    }
    return rows;
}

// All fifteen records, built in memory so that they reach the file in one write.
QByteArray encodeRows(const Rows& rows) {
    QByteArray bytes;
    bytes.reserve(ResultsFile::kBytes);
    for (const ResultRow& row : rows) {
        ResultRecord::Bytes raw;
        if (row.stored) {
            raw = *row.stored;
        } else {
            ResultRecord resultRecord;
            resultRecord.name = codepage932::encodeName(row.name);
            resultRecord.moves = row.moves;
            resultRecord.seconds = row.seconds;
            raw = resultRecord.toBytes();
        }
        bytes.append(reinterpret_cast<const char*>(raw.data()), ResultRecord::kSize);
    }
    return bytes;
}

// The first row of the game's band that the game beats or equals.
std::optional<int> findRank(const Rows& rows, const FinishedGame& game) {
    const int start = 5 * (game.boardSize - 2);
    const std::int32_t seconds = game.elapsedSeconds;
    for (int j = start; j < start + 5; ++j) {
        if (game.moveCount < rows[j].moves ||
            (game.moveCount == rows[j].moves && seconds <= rows[j].seconds)) {
            return j;
        }
    }
    return std::nullopt;
}

// The rows below `row` move down one, bytes and all; the band's last row drops out.
void openRow(Rows& rows, int row, const FinishedGame& game, const QString& name) {
    const int start = 5 * (game.boardSize - 2);
    for (int i = start + 3; i >= row; --i) {
        rows[i + 1] = rows[i];
    }
    rows[row] = ResultRow{name, game.moveCount, game.elapsedSeconds, std::nullopt};
}

}  // namespace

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

QString ResultsTable::entryPlaceholder() {
    return QCoreApplication::translate("ResultsTable", "ここです！");
}

FileOutcome ResultsTable::loadResults() {
    QByteArray bytes;
    const FileOutcome outcome = file_.load(bytes);
    rows_ = decodeRows(bytes);
    return outcome;
}

std::optional<int> ResultsTable::insertResult(const FinishedGame& finished) {
    dirty_ = 0;
    change_ = Change::kNone;
    if (finished.elapsedSeconds == 0) {
        return std::nullopt;
    }
    const std::optional<int> row = findRank(rows_, finished);
    if (!row) {
        return std::nullopt;
    }
    openRow(rows_, *row, finished, entryPlaceholder());
    entryRow_ = static_cast<std::int16_t>(*row);
    dirty_ = 1;
    change_ = Change::kEntry;
    entered_ = finished;
    return row;
}

std::optional<int> ResultsTable::resetResults() {
    for (ResultRow& row : rows_) {
        row = ResultRow{QString(), kEmptyMoves, kEmptySeconds, std::nullopt};
    }
    dirty_ = 1;
    change_ = Change::kReset;
    return std::nullopt;
}

SaveOutcome ResultsTable::saveResults(const QString& entryName) {
    if (dirty_ != 1) {
        return {};
    }
    if (change_ == Change::kEntry) {
        rows_[entryRow_].name = entryName;
    }
    // Another program may have written the file since this window read it: the change is
    // made again on the table as the file holds it now.
    const FileOutcome outcome =
        file_.update([this](const QByteArray& now) -> std::optional<QByteArray> {
            if (change_ == Change::kReset) {
                return encodeRows(rows_);
            }
            Rows rows = decodeRows(now);
            const std::optional<int> row = findRank(rows, entered_);
            if (!row) {
                return std::nullopt;  // better games entered meanwhile push this one out
            }
            openRow(rows, *row, entered_, rows_[entryRow_].name);
            return encodeRows(rows);
        });
    if (outcome.kind != FileOutcome::kDone) {
        return {SaveOutcome::kFailed, outcome.reason};
    }
    return {SaveOutcome::kWritten, {}};
}
