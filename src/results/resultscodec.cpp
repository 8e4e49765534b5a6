// SPDX-License-Identifier: MIT
#include "results/resultscodec.h"

#include <algorithm>

#include "results/codepage932.h"

namespace pylko {

namespace resultscodec {

// Turns file bytes into table rows and back. Decoding copies each record into a zeroed buffer, so
// short or empty input still fills the table, with empty markers for zero counts. Encoding appends
// the records in row order, which puts row i at byte 16 * i, where decoding looks for it.
ResultsTable decode(const QByteArray& bytes) {
    ResultsTable::Rows rows;
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        ResultRecord::Bytes raw{};
        const qsizetype offset = qsizetype{ResultRecord::kSize} * i;
        // With 40 bytes, rows 0 and 1 get 16, row 2 gets 8, and later rows clamp a negative
        // difference to 0.
        const qsizetype held = std::clamp<qsizetype>(bytes.size() - offset, 0, ResultRecord::kSize);
        std::copy_n(bytes.constData() + offset, held, reinterpret_cast<char*>(raw.data()));
        const ResultRecord record = ResultRecord::fromBytes(raw);
        ResultRow& row = rows[i];
        row.name = codepage932::decodeName(record.name);
        row.moves = record.moves == 0 ? ResultRow::kEmptyMoves : record.moves;
        row.seconds = record.seconds == 0 ? ResultRow::kEmptySeconds : record.seconds;
        if (held == ResultRecord::kSize) {
            row.stored = record;
        }
    }
    return ResultsTable(rows);
}

QByteArray encode(const ResultsTable& table) {
    QByteArray bytes;
    bytes.reserve(kTableBytes);
    for (const ResultRow& row : table.rows()) {
        const ResultRecord::Bytes raw = row.record().toBytes();
        bytes.append(reinterpret_cast<const char*>(raw.data()), ResultRecord::kSize);
    }
    return bytes;
}

}  // namespace resultscodec

}  // namespace pylko
