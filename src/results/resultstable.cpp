#include "results/resultstable.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "results/codepage932.h"
#include "results/nameprompt.h"

ResultsTable::ResultsTable(Module1& module, NamePrompt& prompt, QString path)
    : module_(module), prompt_(prompt), path_(std::move(path)) {}

void ResultsTable::LoadResults() {
    file_.Open(path_);
    for (int i = 0; i < kRows; ++i) {
        ResultRecord& record = module_.resultRecord;
        record = ResultRecord::FromBytes(file_.Read(i + 1));
        resultNames[i] = codepage932::DecodeName(record.name);
        resultMoves[i] = record.moves == 0 ? kEmptyMoves : record.moves;
        resultSeconds[i] = record.seconds == 0 ? kEmptySeconds : record.seconds;
    }
}

void ResultsTable::InsertResult() {
    dirty = 0;
    if (module_.elapsedSeconds == 0) {
        return;
    }
    const int start = 5 * (module_.boardSize - 2);
    const int row = FindRank(start);
    if (row < 0) {
        return;
    }
    for (int i = start + 3; i >= row; --i) {
        CopyRow(i, i + 1);
    }
    resultSeconds[row] = module_.elapsedSeconds;
    resultMoves[row] = module_.moveCount;
    resultNames[row] = kEntryPlaceholder;
    entryRow = static_cast<std::int16_t>(row);
    dirty = 1;
    prompt_.ShowNamePrompt();
}

// The first row of the band that the finished game beats or equals; -1 when none.
int ResultsTable::FindRank(int start) const {
    const std::int32_t seconds = module_.elapsedSeconds;
    for (int j = start; j < start + 5; ++j) {
        if (module_.moveCount < resultMoves[j] ||
            (module_.moveCount == resultMoves[j] && seconds <= resultSeconds[j])) {
            return j;
        }
    }
    return -1;
}

void ResultsTable::CopyRow(int from, int to) {
    resultSeconds[to] = resultSeconds[from];
    resultMoves[to] = resultMoves[from];
    resultNames[to] = resultNames[from];
}

void ResultsTable::SplitSeconds(const std::int32_t& seconds) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int16_t>::max();
    splitSecs = static_cast<std::int16_t>(seconds % 60);
    const std::int32_t t = seconds / 60;
    splitMinutes = static_cast<std::int16_t>(t % 60);
    // Only a damaged file holds a time whose hours do not fit 16 bits.
    splitHours = static_cast<std::int16_t>(std::clamp(t / 60, kMin, kMax));
}

void ResultsTable::ResetResults() {
    for (int i = 0; i < kRows; ++i) {
        resultNames[i].clear();
        resultSeconds[i] = kEmptySeconds;
        resultMoves[i] = kEmptyMoves;
    }
    prompt_.HideNamePrompt();
    dirty = 1;
}

bool ResultsTable::SaveResults(const QString& entryName) {
    bool stored = false;
    if (dirty == 1) {
        resultNames[entryRow] = entryName;
        stored = file_.WriteAll(EncodeTable());
    }
    file_.Close();
    return stored;
}

// All fifteen records, built in memory so that they reach the file in one write.
QByteArray ResultsTable::EncodeTable() {
    QByteArray bytes;
    bytes.reserve(ResultsFile::kBytes);
    for (int i = 0; i < kRows; ++i) {
        ResultRecord& record = module_.resultRecord;
        record.name = codepage932::EncodeName(resultNames[i]);
        record.moves = resultMoves[i];
        record.seconds = resultSeconds[i];
        const ResultRecord::Bytes b = record.ToBytes();
        bytes.append(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    }
    return bytes;
}
