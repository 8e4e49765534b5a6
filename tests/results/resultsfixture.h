// A results file in a temporary directory, and helpers to read and write its raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "game/finishedgame.h"
#include "results/resultstable.h"
#include "support/recordbytes.h"

class ResultsFixture : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pylko.rnk"));

    QByteArray FileBytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteFile(const QByteArray& bytes) const {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // One record's bytes from hex, as "82 B1 ... 0C 00 5F 00 00 00".
    static QByteArray Hex(const char* hex) { return QByteArray::fromHex(QByteArray(hex)); }
    static FinishedGame Game(int n, int moves, int seconds) {
        return {static_cast<std::int16_t>(n), static_cast<std::int16_t>(moves),
                static_cast<std::int16_t>(seconds)};
    }
    static bool Written(const SaveOutcome& saved) { return saved.kind == SaveOutcome::kWritten; }
};
