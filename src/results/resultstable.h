// The results table: the five best games of each board size, how a finished game enters
// it, and how it is read from and written to the results file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "game/finishedgame.h"
#include "results/resultrecord.h"
#include "results/resultsfile.h"

// A time split for the clock text. Parts of a negative time are zero or negative.
struct SplitTime {
    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    std::int16_t secs = 0;

    friend bool operator==(const SplitTime&, const SplitTime&) = default;
};

// Hours, minutes and seconds of `seconds`, each division cut toward zero. Hours that do not
// fit 16 bits, which only a damaged file holds, are held at the 16-bit limits.
SplitTime splitSeconds(std::int32_t seconds);

// One row: what the window shows, and the 16 bytes of the record it was read from, which
// are written back unchanged as long as nobody changes the row.
struct ResultRow {
    QString name;
    std::int16_t moves = 1000;  // an empty slot until filled
    std::int32_t seconds = 3600;
    std::optional<ResultRecord::Bytes> stored;  // none: encoded from the values above
};

// What SaveResults did.
struct SaveOutcome {
    enum Kind {
        kNothingToWrite,  // no entry and no Reset in this opening
        kWritten,
        kFailed,  // `reason` says why; the file is as it was
    };
    Kind kind = kNothingToWrite;
    QString reason;
};

class ResultsTable {
public:
    static constexpr int kRows = 15;  // rows 0-4: 2x2, 5-9: 3x3, 10-14: 4x4, best first
    static constexpr std::int16_t kEmptyMoves = 1000;
    static constexpr std::int32_t kEmptySeconds = 3600;
    // The name a row shows while its name is typed, and keeps when none is: in the language
    // of the interface, as the player sees it.
    static QString entryPlaceholder();
    using Rows = std::array<ResultRow, kRows>;

    explicit ResultsTable(QString path) : file_(std::move(path)) {}

    // Fills all fifteen rows from the results file; a file that cannot be read gives empty
    // slots, and says why.
    FileOutcome loadResults();
    // Enters the game just finished when it ranks in the band of its board size; gives the
    // row it opened for the player's name. A game of 0 seconds is no game and enters nothing.
    std::optional<int> insertResult(const FinishedGame& finished);
    // Every row back to an empty slot; Back then writes the reset table. A name entry in
    // progress ends: no row waits for a name afterwards, which is what it returns.
    std::optional<int> resetResults();
    // At Back: stores entryName in the row entered in this opening and writes the change to
    // the file as the file is now (its new entry ranked against the table that the file
    // holds by then, or the reset table). Rows this opening did not touch keep their bytes.
    SaveOutcome saveResults(const QString& entryName);

    const QString& name(int row) const { return rows_[row].name; }
    std::int16_t moves(int row) const { return rows_[row].moves; }
    std::int32_t seconds(int row) const { return rows_[row].seconds; }
    const ResultRow& row(int row) const { return rows_[row]; }
    std::int16_t dirty() const { return dirty_; }  // 1: Back writes
    std::int16_t entryRow() const { return entryRow_; }
    const QString& path() const { return file_.path(); }

private:
    enum class Change { kNone, kEntry, kReset };

    ResultsFile file_;
    Rows rows_;
    std::int16_t dirty_ = 0;
    std::int16_t entryRow_ = 0;
    Change change_ = Change::kNone;
    FinishedGame entered_;
};
