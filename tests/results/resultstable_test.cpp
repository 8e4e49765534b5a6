// SPDX-License-Identifier: MIT
// How a finished game enters the table, the reset, and the split of a time for display.
#include <gtest/gtest.h>

#include "resultsfixture.h"

using namespace pylko;

namespace {

using Band = std::vector<std::pair<int, int>>;  // (moves, seconds), best first

// A table whose band of board size n holds `rows`, named "r1".."r5"; every other row is
// an empty slot.
ResultsTable tableWith(int n, const Band& rows, ResultsTable table = ResultsTable()) {
    // The rows go in as raw records instead of through insert, so they land exactly where the case
    // lists them, unranked, and come back as decoded rows that still have their file bytes.
    // Passing in a table keeps its other bands, so calls can be nested to fill several.
    QByteArray bytes = resultscodec::encode(table);
    int i = ResultsTable::bandStart(n);
    for (const auto& [moves, seconds] : rows) {
        // Row i starts at byte 16 * i, and the replacement is 16 bytes long too, so later records
        // stay aligned. For board size 3 the first row is 5, hence byte 80, and `i % 5 + 1` names
        // it "r1".
        bytes.replace(16 * i, 16,
                      record(QByteArray("r") + QByteArray::number(i % 5 + 1),
                             static_cast<std::int16_t>(moves), seconds));
        ++i;
    }
    return resultscodec::decode(bytes);
}

// Gives five pairs whatever the band holds, with an empty slot showing as (1000, 3600); an
// expected band must therefore list its empty slots too.
Band band(const ResultsTable& table, int n) {
    Band rows;
    for (int i = ResultsTable::bandStart(n); i < ResultsTable::bandStart(n) + 5; ++i) {
        rows.emplace_back(table.moves(i), table.seconds(i));
    }
    return rows;
}

// The casts are needed because braces refuse to narrow an int. Values must fit 16 bits, so 32767
// is the largest count of moves or seconds a case can use.
FinishedGame game(int n, int moves, int seconds) {
    return {static_cast<std::int16_t>(n), static_cast<std::int16_t>(moves),
            static_cast<std::int16_t>(seconds)};
}

struct InsertCase : testsupport::NamedCase {
    Band before;
    int moves, seconds;
    // Counted from the top of the band, 0 to 4. The test adds 5, the table row where the 3x3 band
    // starts.
    int entryRow;  // -1: not entered
    Band after;
};

class Insertion : public testing::TestWithParam<InsertCase> {};

TEST_P(Insertion, EntersWhereTheGameRanks) {
    const InsertCase& c = GetParam();
    ResultsTable table = tableWith(3, c.before);
    // Kept whole, so that a refused game is shown to leave the other bands and the names alone as
    // well, not just the moves and seconds of band 3.
    const ResultsTable before = table;
    const std::optional<int> entered = table.insert(game(3, c.moves, c.seconds), u"名"_qs);
    EXPECT_EQ(band(table, 3), c.after);
    if (c.entryRow < 0) {
        EXPECT_EQ(entered, std::nullopt) << "no name is asked for";
        EXPECT_EQ(table, before);
    } else {
        EXPECT_EQ(entered, 5 + c.entryRow) << "the name is asked for in that row";
        // Read before any encoding, so the name comes back without the blanks that fill a stored
        // name up to ten bytes.
        EXPECT_EQ(table.name(5 + c.entryRow), u"名");
        EXPECT_EQ(table.row(5 + c.entryRow).stored, std::nullopt) << "a new row is encoded";
    }
}

// Ranked by fewer moves, then by less time. The two rows with 8 moves are there so that the time
// has to decide between them.
const Band kBand = {{5, 30}, {8, 40}, {8, 60}, {12, 50}, {20, 10}};
const Band kEmpty(5, {1000, 3600});

// A game enters above the first row that is not strictly better, so a tie goes in front: (8, 40)
// takes row 1, and (20, 10) falls out. In the tie cases the band looks the same wherever among its
// equals the game went, so only the returned row and the name tell. An empty slot ranks as 1000
// moves in 3600 seconds: an equal game enters, 3601 seconds does not. Zero seconds is refused
// although one move would rank first.
INSTANTIATE_TEST_SUITE_P(
    Cases, Insertion,
    testing::Values(
        InsertCase{{"EqualToRankTwoEntersAtRankTwo"},
                   kBand,
                   8,
                   40,
                   1,
                   {{5, 30}, {8, 40}, {8, 40}, {8, 60}, {12, 50}}},
        InsertCase{{"FewerMovesEntersFirst"},
                   kBand,
                   4,
                   999,
                   0,
                   {{4, 999}, {5, 30}, {8, 40}, {8, 60}, {12, 50}}},
        InsertCase{{"TieWithRankFiveReplacesIt"},
                   kBand,
                   20,
                   10,
                   4,
                   {{5, 30}, {8, 40}, {8, 60}, {12, 50}, {20, 10}}},
        InsertCase{{"RankFiveMovesButLessTime"},
                   kBand,
                   20,
                   9,
                   4,
                   {{5, 30}, {8, 40}, {8, 60}, {12, 50}, {20, 9}}},
        InsertCase{{"RankFiveMovesMoreTimeStaysOut"}, kBand, 20, 11, -1, kBand},
        InsertCase{{"MoreMovesThanAllStaysOut"}, kBand, 21, 1, -1, kBand},
        InsertCase{{"EmptyBand999Moves"},
                   kEmpty,
                   999,
                   5000,
                   0,
                   {{999, 5000}, {1000, 3600}, {1000, 3600}, {1000, 3600}, {1000, 3600}}},
        InsertCase{{"EmptyBand1000MovesInAnHour"},
                   kEmpty,
                   1000,
                   3600,
                   0,
                   {{1000, 3600}, {1000, 3600}, {1000, 3600}, {1000, 3600}, {1000, 3600}}},
        InsertCase{{"EmptyBand1000MovesOverAnHour"}, kEmpty, 1000, 3601, -1, kEmpty},
        InsertCase{{"EmptyBand1001Moves"}, kEmpty, 1001, 1, -1, kEmpty},
        InsertCase{{"ZeroSecondsIsNoGame"}, kEmpty, 1, 0, -1, kEmpty}),
    testsupport::CaseName{});

TEST(Table, OnlyTheBandOfTheBoardSizeChangesAndItsLastRowDropsOut) {
    // The inner call fills the 2x2 band, and the outer one adds the 4x4 band to that same table.
    ResultsTable table = tableWith(4, {{30, 3}, {30, 4}, {30, 5}, {30, 6}, {30, 7}},
                                   tableWith(2, {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}}));
    const Band two = band(table, 2), four = band(table, 4);
    EXPECT_EQ(table.insert(game(3, 1, 1), u"a"_qs), 5);
    EXPECT_EQ(band(table, 2), two);
    EXPECT_EQ(band(table, 4), four);
    // Taken before the insertion, which moves this row from 10 to 11.
    const ResultRow pushed = table.row(10);
    EXPECT_EQ(table.insert(game(4, 2, 2), u"b"_qs), 10);
    EXPECT_EQ(table.row(11), pushed) << "a row pushed down keeps its bytes";
    // Rows 10 to 14 were "r1" to "r5", so after the shift "r4" stands in the last one. Its blanks
    // are there because the name was decoded from a ten-byte field.
    EXPECT_EQ(table.name(14), u"r4        ") << "the old rank 5 dropped out";
}

TEST(Table, ResetGivesFifteenEmptySlotsWithEmptyNames) {
    ResultsTable table = tableWith(3, kBand);
    // Puts a game in a second band, so that the reset has more than the 3x3 rows to clear.
    table.insert(game(4, 10, 100), u"x"_qs);
    table.reset();
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        EXPECT_EQ(table.moves(i), 1000);
        EXPECT_EQ(table.seconds(i), 3600);
        EXPECT_TRUE(table.name(i).isEmpty());
        EXPECT_TRUE(table.row(i).isEmptySlot());
    }
    // A reset slot is written with ten blanks as its name, not ten zero bytes, even though the
    // name reads as empty.
    EXPECT_EQ(resultscodec::encode(table), kResetRecord.repeated(15));
}

TEST(Table, ANamedRowIsEncodedAnew) {
    ResultsTable table = resultscodec::decode(record("old", 3, 30).repeated(15));
    table.setName(0, u"new"_qs);
    // Only the name part changes: the moves and seconds of the row survive the renaming, and the
    // other fourteen records stay byte for byte the same.
    EXPECT_EQ(resultscodec::encode(table).left(16), record("new", 3, 30));
    EXPECT_EQ(resultscodec::encode(table).mid(16), record("old", 3, 30).repeated(14));
}

struct ClearCase : testsupport::NamedCase {
    Band shown;                       // the 3x3 band as the window read it
    std::vector<FinishedGame> since;  // games another copy stored before Back
    bool resetElsewhere;              // and whether another copy reset the table first
    Band after;
};

class ResetAtBack : public testing::TestWithParam<ClearCase> {};

// A Reset made again at Back on the file as it is then: what the window read is cleared,
// what others stored since stays, in its order at the top of its band.
TEST_P(ResetAtBack, ClearsWhatTheWindowReadAndKeepsTheRest) {
    const ClearCase& c = GetParam();
    const ResultsTable shown = tableWith(3, c.shown);
    // After a reset elsewhere none of the shown records are left in the file, so clearing them
    // must not touch the newer games.
    ResultsTable now = c.resetElsewhere ? ResultsTable() : shown;
    for (const FinishedGame& g : c.since) {
        now.insert(g, u"since"_qs);
    }
    // Inserted rows have no stored bytes until they are encoded; the round trip gives them the
    // decoded form that the rows of `shown` have.
    now = resultscodec::decode(resultscodec::encode(now));  // as the file gives it back
    // With (6, 10) stored since, the band is (5, 30), (6, 10), (8, 40), (8, 60), (12, 50).
    // Clearing the shown records leaves (6, 10), which moves up to the top; the shown (20, 10) was
    // already pushed out and matches nothing.
    now.clearRecordsOf(shown);
    EXPECT_EQ(band(now, 3), c.after);
    for (int n : {2, 4}) {
        EXPECT_EQ(band(now, n), kEmpty);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResetAtBack,
    testing::Values(ClearCase{{"NothingStoredSince"}, kBand, {}, false, kEmpty},
                    ClearCase{{"OneGameStoredSinceStays"},
                              kBand,
                              {{3, 6, 10}},
                              false,
                              {{6, 10}, {1000, 3600}, {1000, 3600}, {1000, 3600}, {1000, 3600}}},
                    ClearCase{{"GamesStoredSinceStayInTheirOrder"},
                              kBand,
                              {{3, 6, 10}, {3, 4, 5}},
                              false,
                              {{4, 5}, {6, 10}, {1000, 3600}, {1000, 3600}, {1000, 3600}}},
                    ClearCase{{"GamesStoredAfterAnotherResetStay"},
                              kBand,
                              {{3, 3, 5}, {3, 4, 5}},
                              true,
                              {{3, 5}, {4, 5}, {1000, 3600}, {1000, 3600}, {1000, 3600}}},
                    ClearCase{{"ATableResetElsewhereStaysEmpty"}, kBand, {}, true, kEmpty}),
    testsupport::CaseName{});

// Records are matched one for one, not as a set: clearing every row equal to a shown one would
// also lose a game stored later with the same name, moves and time.
TEST(ResetAtBackCopies, EachCopyShownClearsOneCopy) {
    // The same record twice in the file, once in what the window read: one copy stays.
    const QByteArray twice = record("r", 7, 7).repeated(2) + kResetRecord.repeated(13);
    ResultsTable now = resultscodec::decode(twice);
    now.clearRecordsOf(resultscodec::decode(record("r", 7, 7) + kResetRecord.repeated(14)));
    EXPECT_EQ(resultscodec::encode(now), record("r", 7, 7) + kResetRecord.repeated(14));
}

// Two copies of the program placed a game of one move in 30 seconds under the name the row
// shows before one is typed: one copy's in 3x3, which this window read and reset, the other's
// in 2x2, stored since. The bytes are equal; the bands are not.
TEST(ResetAtBackCopies, ARecordOfAnotherBandStaysHoweverAlikeItsBytes) {
    const QByteArray placeholder =
        QByteArray::fromHex("82B182B182C582B78149") + record("", 1, 30).mid(10);
    const QByteArray shown = kResetRecord.repeated(5) + placeholder + kResetRecord.repeated(9);
    ResultsTable now = resultscodec::decode(placeholder + kResetRecord.repeated(4) + placeholder +
                                            kResetRecord.repeated(9));
    now.clearRecordsOf(resultscodec::decode(shown));
    EXPECT_EQ(resultscodec::encode(now).toHex(' '),
              (placeholder + kResetRecord.repeated(14)).toHex(' '));
}

}  // namespace
