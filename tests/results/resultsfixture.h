// A results table over a file in a temporary directory, and helpers to read and write the
// file's raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "support/recordbytes.h"
#include "results/nameprompt.h"
#include "results/resultstable.h"

class RecordingPrompt : public NamePrompt {
public:
    bool visible = false;
    int shows = 0;
    int hides = 0;
    void ShowNamePrompt() override {
        visible = true;
        ++shows;
    }
    void HideNamePrompt() override {
        visible = false;
        ++hides;
    }
};

class ResultsFixture : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    Module1 module;
    RecordingPrompt prompt;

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
};
