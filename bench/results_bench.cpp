// SPDX-License-Identifier: MIT
// How long the results window's file work takes: loading a full table, entering a game and
// writing the change back.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "game/finishedgame.h"
#include "results/resultscodec.h"
#include "results/resultsfile.h"

using namespace pylko;

namespace {

// One opening and its Back: the read, the entry, and the read-modify-write under the lock,
// over a full table of fifteen Japanese names; the write includes the flush to the disk.
FileOutcome openAndStore(const ResultsFile& store, const FinishedGame& game, const QString& name) {
    QByteArray bytes;
    store.load(bytes);
    ResultsTable shown = resultscodec::decode(bytes);
    shown.insert(game, name);
    return store.update([&](const QByteArray& now) -> std::optional<QByteArray> {
        ResultsTable table = resultscodec::decode(now);
        if (!table.insert(game, name)) {
            return std::nullopt;
        }
        return resultscodec::encode(table);
    });
}

void BM_LoadAndSaveResults(benchmark::State& state) {
    QTemporaryDir dir;
    const ResultsFile store(QFile::encodeName(dir.filePath(QStringLiteral("pylko.rnk"))));
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        openAndStore(store, FinishedGame{static_cast<std::int16_t>(2 + i / 5), 10, 100},
                     QStringLiteral("山田たろう%1").arg(i));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(openAndStore(store, FinishedGame{3, 10, 100}, u"山田たろう"_qs));
    }
}
BENCHMARK(BM_LoadAndSaveResults)->Unit(benchmark::kMicrosecond);

// The codec alone: fifteen records to the table and back.
void BM_DecodeAndEncode(benchmark::State& state) {
    ResultsTable table;
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        table.insert(FinishedGame{static_cast<std::int16_t>(2 + i / 5), 10, 100},
                     QStringLiteral("山田たろう%1").arg(i));
    }
    const QByteArray bytes = resultscodec::encode(table);
    for (auto _ : state) {
        benchmark::DoNotOptimize(resultscodec::encode(resultscodec::decode(bytes)));
    }
}
BENCHMARK(BM_DecodeAndEncode)->Unit(benchmark::kMicrosecond);

}  // namespace
