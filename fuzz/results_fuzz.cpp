// Feeds arbitrary results files to the loader, enters a game, writes the table back and
// checks that what was written reads back to the same table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QTemporaryDir>

#include "results/codepage932.h"
#include "results/nameprompt.h"
#include "results/resultstable.h"

namespace {

class NoPrompt : public NamePrompt {
public:
    void ShowNamePrompt() override {}
    void HideNamePrompt() override {}
};

void Check(bool ok, int line) {
    if (!ok) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
#define CHECK(condition) Check((condition), __LINE__)

const QString& FilePath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 400) {
        return 0;
    }
    {
        QFile file(FilePath());
        CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The finished game comes from the file's own bytes, so the fuzzer steers it too.
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ data[i]) * 16777619u;
    }
    Module1 module;
    module.boardSize = static_cast<std::int16_t>(2 + h % 3);
    // A finished game has made at least one move; its time may be 0, which enters nothing.
    module.moveCount = static_cast<std::int16_t>(1 + (h >> 8) % 32767);
    module.elapsedSeconds = static_cast<std::int16_t>((h >> 16) & 0x7FFF);
    NoPrompt prompt;

    ResultsTable first(module, prompt, FilePath());
    first.LoadResults();
    first.InsertResult();
    const bool entered = first.dirty == 1;
    first.dirty = 1;  // write the table back in any case
    const QString typed = entered ? QStringLiteral("ふぁずabc😀xyz") : first.resultNames[0];
    CHECK(first.SaveResults(typed));
    CHECK(QFile(FilePath()).size() >= 240);

    module.elapsedSeconds = 0;
    ResultsTable second(module, prompt, FilePath());
    second.LoadResults();
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        CHECK(second.resultMoves[i] == first.resultMoves[i]);
        CHECK(second.resultSeconds[i] == first.resultSeconds[i]);
        CHECK(codepage932::EncodeName(second.resultNames[i]) ==
              codepage932::EncodeName(first.resultNames[i]));
        CHECK(second.resultNames[i].size() >= 1 && second.resultNames[i].size() <= 10);
        first.SplitSeconds(first.resultSeconds[i]);
        CHECK(first.splitSecs > -60 && first.splitSecs < 60);
        CHECK(first.splitMinutes > -60 && first.splitMinutes < 60);
    }
    second.SaveResults(QString());
    return 0;
}
