// How long the results window's file work takes: loading a full table and writing it back.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "results/nameprompt.h"
#include "results/resultstable.h"

namespace {

class NoPrompt : public NamePrompt {
public:
    void ShowNamePrompt() override {}
    void HideNamePrompt() override {}
};

// LoadResults plus SaveResults of a full table of fifteen Japanese names; the write includes
// the flush to the disk.
void BM_LoadAndSaveResults(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    Module1 module;
    NoPrompt prompt;
    {
        ResultsTable table(module, prompt, path);
        table.LoadResults();
        for (int i = 0; i < ResultsTable::kRows; ++i) {
            table.resultNames[i] = QStringLiteral("山田たろう%1").arg(i);
            table.resultMoves[i] = static_cast<std::int16_t>(10 + i);
            table.resultSeconds[i] = 100 + i;
        }
        table.dirty = 1;
        table.SaveResults(table.resultNames[0]);
    }
    for (auto _ : state) {
        ResultsTable table(module, prompt, path);
        table.LoadResults();
        table.dirty = 1;
        benchmark::DoNotOptimize(table.SaveResults(table.resultNames[0]));
    }
}
BENCHMARK(BM_LoadAndSaveResults)->Unit(benchmark::kMicrosecond);

}  // namespace
