// SPDX-License-Identifier: MIT
// The results file's bytes and the table they hold: fifteen 16-byte records, no header.
#pragma once

#include <QByteArray>

#include "results/resultstable.h"

namespace pylko {

namespace resultscodec {

// The records; bytes after them belong to nobody here and are never written.
constexpr int kTableBytes = ResultsTable::kRows * ResultRecord::kSize;

// The table the first 240 bytes hold. Bytes past the end read as zero, and a stored 0
// (moves or seconds) is an empty slot. Only a record held whole is kept with its row.
ResultsTable decode(const QByteArray& bytes);

// The fifteen records, 240 bytes: a row that kept its record gives its bytes back as they were.
QByteArray encode(const ResultsTable& table);

}  // namespace resultscodec

}  // namespace pylko
