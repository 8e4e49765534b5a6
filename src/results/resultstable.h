// The results table: the five best games of each board size, how a finished game enters
// it, and how it is read from and written to the results file.
#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "app/module1.h"
#include "results/resultsfile.h"

class NamePrompt;

class ResultsTable {
public:
    static constexpr int kRows = 15;  // rows 0-4: 2x2, 5-9: 3x3, 10-14: 4x4, best first
    static constexpr std::int16_t kEmptyMoves = 1000;
    static constexpr std::int32_t kEmptySeconds = 3600;
    static inline const QString kEntryPlaceholder = QStringLiteral("ここです！");

    ResultsTable(Module1& module, NamePrompt& prompt, QString path);
    ~ResultsTable() { file_.Close(); }
    ResultsTable(const ResultsTable&) = delete;
    ResultsTable& operator=(const ResultsTable&) = delete;

    // Opens the results file and fills all fifteen rows from it; the file stays open.
    void LoadResults();
    // Enters the game just finished when it ranks in the band of its board size.
    void InsertResult();
    // Leaves the hours, minutes and seconds of `seconds` in splitHours, splitMinutes, splitSecs.
    void SplitSeconds(const std::int32_t& seconds);
    // Every row back to an empty slot; Back then writes the reset table.
    void ResetResults();
    // Stores entryName in row entryRow and writes the table when it changed, then closes the
    // file. True only when the table reached the disk.
    bool SaveResults(const QString& entryName);

    std::array<std::int32_t, kRows> resultSeconds{};
    std::array<QString, kRows> resultNames;
    std::array<std::int16_t, kRows> resultMoves{};
    std::int16_t dirty = 0;  // 1: Back writes the whole table
    std::int16_t entryRow = 0;
    std::int16_t splitSecs = 0;
    std::int16_t splitMinutes = 0;
    std::int16_t splitHours = 0;

private:
    int FindRank(int start) const;
    void CopyRow(int from, int to);
    QByteArray EncodeTable();

    Module1& module_;
    NamePrompt& prompt_;
    QString path_;
    ResultsFile file_;
};
