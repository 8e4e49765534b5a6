// How long the results window's file work takes: loading a full table, entering a game and
// writing the change back.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "game/finishedgame.h"
#include "results/resultstable.h"

namespace {

// LoadResults, InsertResult and SaveResults over a full table of fifteen Japanese names;
// the write reads the file again under the lock and includes the flush to the disk.
void BM_LoadAndSaveResults(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        ResultsTable table(path);
        table.loadResults();
        table.insertResult(FinishedGame{static_cast<std::int16_t>(2 + i / 5), 10, 100});
        table.saveResults(QStringLiteral("山田たろう%1").arg(i));
    }
    for (auto _ : state) {
        ResultsTable table(path);
        table.loadResults();
        table.insertResult(FinishedGame{3, 10, 100});
        benchmark::DoNotOptimize(table.saveResults(table.name(5)));
    }
}
BENCHMARK(BM_LoadAndSaveResults)->Unit(benchmark::kMicrosecond);

}  // namespace
