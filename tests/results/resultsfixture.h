// SPDX-License-Identifier: MIT
// A results file in a temporary directory, and helpers to read and write its raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "game/finishedgame.h"
#include "results/resultscodec.h"
#include "results/resultsfile.h"
#include "results/resultstable.h"
#include "support/namedcase.h"
#include "support/recordbytes.h"

namespace pylko {

using testsupport::hex;
using testsupport::kNewFileRecord;
using testsupport::kResetRecord;
using testsupport::record;

class ResultsFixture : public testing::Test {
public:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    ResultsFile store{QFile::encodeName(path)};

    QByteArray fileBytes() const { return testsupport::fileBytes(path); }
    void writeFile(const QByteArray& bytes) const {
        ASSERT_TRUE(testsupport::writeFile(path, bytes));
    }
    static FinishedGame game(int n, int moves, int seconds) {
        return {static_cast<std::int16_t>(n), static_cast<std::int16_t>(moves),
                static_cast<std::int16_t>(seconds)};
    }
    // The table the file holds now, read through the store.
    ResultsTable loaded(FileOutcome* outcome = nullptr) const {
        QByteArray bytes;
        const FileOutcome o = store.load(bytes);
        if (outcome != nullptr) {
            *outcome = o;
        }
        return resultscodec::decode(bytes);
    }
    // Enters `finished` under `name` into the file as it is at the write, as Back does.
    FileOutcome storeEntry(const FinishedGame& finished, const QString& name) const {
        return store.update([&](const QByteArray& now) -> std::optional<QByteArray> {
            ResultsTable table = resultscodec::decode(now);
            if (!table.insert(finished, name)) {
                return std::nullopt;
            }
            return resultscodec::encode(table);
        });
    }
    // Writes fifteen empty slots, as a Reset's Back does.
    FileOutcome storeReset() const {
        return store.update([](const QByteArray&) -> std::optional<QByteArray> {
            return resultscodec::encode(ResultsTable());
        });
    }
};

}  // namespace pylko
