// SPDX-License-Identifier: MIT
// Feeds arbitrary results files and typed names to the results store, codec and table, as
// the results window uses them: enters a game or resets the table, writes it back, and checks what
// reached the file: the new entry encoded, every other record the file held byte for byte (shifted
// down a row below the entry), the bytes after the table untouched, and a second load giving the
// same table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "results/codepage932.h"
#include "results/resultscodec.h"
#include "results/resultsfile.h"

namespace {

void check(bool ok, int line) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
#define CHECK(condition) check((condition), __LINE__)

const QString& filePath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    return path;
}

QByteArray readFile() {
    QFile file(filePath());
    CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Record i of `bytes`, or nothing when the file does not hold it whole.
std::optional<QByteArray> heldRecord(const QByteArray& bytes, int i) {
    const qsizetype offset = qsizetype{ResultRecord::kSize} * i;
    if (bytes.size() < offset + ResultRecord::kSize) {
        return std::nullopt;
    }
    return bytes.mid(offset, ResultRecord::kSize);
}

}  // namespace

// Input: one byte giving the typed name's length in bytes (mod 32), the name as UTF-8, then
// the results file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 432) {
        return 0;
    }
    const std::size_t nameBytes = std::min<std::size_t>(data[0] % 32, size - 1);
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                            static_cast<qsizetype>(nameBytes));
    const QByteArray before(reinterpret_cast<const char*>(data + 1 + nameBytes),
                            static_cast<qsizetype>(size - 1 - nameBytes));
    {
        QFile file(filePath());
        CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        CHECK(file.write(before) == before.size());
    }
    // The finished game comes from the input's own bytes, so the fuzzer steers it too.
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 16777619u;
    }
    FinishedGame game;
    game.boardSize = static_cast<std::int16_t>(2 + h % 3);
    // A finished game has made at least one move; its time may be 0, which enters nothing.
    game.moveCount = static_cast<std::int16_t>(1 + (h >> 8) % 32767);
    game.elapsedSeconds = static_cast<std::int16_t>((h >> 16) & 0x7FFF);
    const bool reset = (h >> 31) != 0;

    const ResultsFile store(QFile::encodeName(filePath()));
    QByteArray bytes;
    CHECK(store.load(bytes).kind == FileOutcome::kDone);
    const ResultsTable read = resultscodec::decode(bytes);
    ResultsTable first = read;
    const std::optional<int> ranked = first.rank(game);
    const std::optional<int> entered = first.insert(game, QStringLiteral("ここです！"));
    CHECK(entered == ranked);
    if (reset) {
        first.reset();
    } else if (entered) {
        first.setName(*entered, typed);
    }
    const bool changed = reset || entered;
    const FileOutcome saved =
        !changed ? FileOutcome{FileOutcome::kDone}
                 : store.update([&](const QByteArray& now) -> std::optional<QByteArray> {
                       ResultsTable table = resultscodec::decode(now);
                       if (reset) {
                           // What the window read is what the file holds: all of it goes.
                           table.clearRecordsOf(read);
                           return resultscodec::encode(table);
                       }
                       if (!table.insert(game, typed)) {
                           return std::nullopt;
                       }
                       return resultscodec::encode(table);
                   });
    CHECK(saved.kind == FileOutcome::kDone);
    const QByteArray after = readFile();
    const QByteArray tail =
        before.size() > ResultsFile::kBytes ? before.mid(ResultsFile::kBytes) : QByteArray();

    if (!changed) {
        CHECK(after == before);
    } else {
        CHECK(after.size() == ResultsFile::kBytes + tail.size());
        CHECK(after.mid(ResultsFile::kBytes) == tail);
        const int start = ResultsTable::bandStart(game.boardSize);
        for (int i = 0; i < ResultsTable::kRows; ++i) {
            const QByteArray now = *heldRecord(after, i);
            if (reset) {
                CHECK(now == QByteArray::fromHex("20202020202020202020 E803 100E0000"));
                continue;
            }
            const int row = *entered;
            if (i == row) {
                ResultRecord record;
                record.name = codepage932::encodeName(typed);
                record.moves = game.moveCount;
                record.seconds = game.elapsedSeconds;
                const ResultRecord::Bytes b = record.toBytes();
                CHECK(now == QByteArray(reinterpret_cast<const char*>(b.data()), b.size()));
                continue;
            }
            // Below the entry in its band, each row holds the record one row up.
            const int from = (i > row && i < start + 5) ? i - 1 : i;
            if (const std::optional<QByteArray> held = heldRecord(before, from)) {
                CHECK(now == *held);
            }
        }
    }

    CHECK(store.load(bytes).kind == FileOutcome::kDone);
    const ResultsTable second = resultscodec::decode(bytes);
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        CHECK(second.moves(i) == first.moves(i));
        CHECK(second.seconds(i) == first.seconds(i));
        CHECK(codepage932::encodeName(second.name(i)) == codepage932::encodeName(first.name(i)));
        CHECK(second.name(i).size() >= 1 && second.name(i).size() <= 10);
        const SplitTime split = splitSeconds(first.seconds(i));
        CHECK(split.secs > -60 && split.secs < 60);
        CHECK(split.minutes > -60 && split.minutes < 60);
    }
    return 0;
}
