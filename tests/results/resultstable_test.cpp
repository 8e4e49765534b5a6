// How a finished game enters the table, the reset, and the split of a time for display.
#include <gtest/gtest.h>

#include "resultsfixture.h"

namespace {

class TableTest : public ResultsFixture {
protected:
    ResultsTable table{path};
    QByteArray records = kResetRecord.repeated(15);  // the file that Load writes
    std::optional<int> entered;                      // the row opened for a name

    // Band of board size n as (moves, seconds) pairs, best first; names "r1".."r5".
    void SetBand(int n, const std::vector<std::pair<int, int>>& rows) {
        int i = 5 * (n - 2);
        for (const auto& [moves, seconds] : rows) {
            records.replace(16 * i, 16,
                            Record(QByteArray("r") + QByteArray::number(i % 5 + 1),
                                   static_cast<std::int16_t>(moves), seconds));
            ++i;
        }
    }
    void load() {
        WriteFile(records);
        table.loadResults();
    }
    void Finish(int n, int moves, int seconds) {
        entered = table.insertResult(Game(n, moves, seconds));
    }
    std::vector<std::pair<int, int>> Band(int n) const {
        std::vector<std::pair<int, int>> rows;
        for (int i = 5 * (n - 2); i < 5 * (n - 1); ++i) {
            rows.emplace_back(table.moves(i), table.seconds(i));
        }
        return rows;
    }
};

struct InsertCase {
    const char* name;
    std::vector<std::pair<int, int>> before;
    int moves, seconds;
    int entryRow;  // -1: not entered
    std::vector<std::pair<int, int>> after;
};
// Test names show the case by its name, not its bytes.
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.name;
}

class Insertion : public TableTest, public testing::WithParamInterface<InsertCase> {};

TEST_P(Insertion, EntersWhereTheGameRanks) {
    const InsertCase& c = GetParam();
    SetBand(3, c.before);
    load();
    Finish(3, c.moves, c.seconds);
    EXPECT_EQ(Band(3), c.after);
    if (c.entryRow < 0) {
        EXPECT_EQ(table.dirty(), 0);
        EXPECT_EQ(entered, std::nullopt) << "no name is asked for";
    } else {
        EXPECT_EQ(table.dirty(), 1);
        EXPECT_EQ(table.entryRow(), 5 + c.entryRow);
        EXPECT_EQ(table.name(5 + c.entryRow), u"ここです！");
        EXPECT_EQ(entered, 5 + c.entryRow) << "the name is asked for in that row";
    }
}

const std::vector<std::pair<int, int>> kBand = {{5, 30}, {8, 40}, {8, 60}, {12, 50}, {20, 10}};
const std::vector<std::pair<int, int>> kEmpty(5, {1000, 3600});

INSTANTIATE_TEST_SUITE_P(
    Cases, Insertion,
    testing::Values(
        InsertCase{"EqualToRankTwoEntersAtRankTwo",
                   kBand,
                   8,
                   40,
                   1,
                   {{5, 30}, {8, 40}, {8, 40}, {8, 60}, {12, 50}}},
        InsertCase{"FewerMovesEntersFirst",
                   kBand,
                   4,
                   999,
                   0,
                   {{4, 999}, {5, 30}, {8, 40}, {8, 60}, {12, 50}}},
        InsertCase{"TieWithRankFiveReplacesIt",
                   kBand,
                   20,
                   10,
                   4,
                   {{5, 30}, {8, 40}, {8, 60}, {12, 50}, {20, 10}}},
        InsertCase{"RankFiveMovesButLessTime",
                   kBand,
                   20,
                   9,
                   4,
                   {{5, 30}, {8, 40}, {8, 60}, {12, 50}, {20, 9}}},
        InsertCase{"RankFiveMovesMoreTimeStaysOut", kBand, 20, 11, -1, kBand},
        InsertCase{"MoreMovesThanAllStaysOut", kBand, 21, 1, -1, kBand},
        InsertCase{"EmptyBand999Moves",
                   kEmpty,
                   999,
                   5000,
                   0,
                   {{999, 5000}, {1000, 3600}, {1000, 3600}, {1000, 3600}, {1000, 3600}}},
        InsertCase{"EmptyBand1000MovesInAnHour",
                   kEmpty,
                   1000,
                   3600,
                   0,
                   {{1000, 3600}, {1000, 3600}, {1000, 3600}, {1000, 3600}, {1000, 3600}}},
        InsertCase{"EmptyBand1000MovesOverAnHour", kEmpty, 1000, 3601, -1, kEmpty},
        InsertCase{"EmptyBand1001Moves", kEmpty, 1001, 1, -1, kEmpty}),
    [](const testing::TestParamInfo<InsertCase>& info) { return info.param.name; });

TEST_F(TableTest, OnlyTheBandOfTheBoardSizeChanges) {
    SetBand(2, {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}});
    SetBand(4, {{30, 3}, {30, 4}, {30, 5}, {30, 6}, {30, 7}});
    load();
    const auto two = Band(2), four = Band(4);
    Finish(3, 1, 1);
    EXPECT_EQ(Band(2), two);
    EXPECT_EQ(Band(4), four);
    EXPECT_EQ(table.entryRow(), 5);
    Finish(4, 2, 2);
    EXPECT_EQ(table.entryRow(), 10);
    EXPECT_EQ(Band(4)[1], (std::pair<int, int>{30, 3}));
    EXPECT_EQ(table.name(14), u"r4        ") << "the old rank 5 dropped out";
}

TEST_F(TableTest, ZeroElapsedSecondsEntersNothing) {
    table.resetResults();
    ASSERT_EQ(table.dirty(), 1);
    Finish(2, 1, 0);
    EXPECT_EQ(table.dirty(), 0) << "every opening starts clean";
    EXPECT_EQ(Band(2), kEmpty);
    EXPECT_EQ(entered, std::nullopt);
}

TEST_F(TableTest, ResetAfterAnInsertionLosesItAndHidesThePrompt) {
    load();
    Finish(4, 10, 100);
    ASSERT_EQ(entered, 10);
    EXPECT_EQ(table.resetResults(), std::nullopt) << "no row waits for a name any more";
    EXPECT_EQ(table.dirty(), 1);
    EXPECT_EQ(table.entryRow(), 10) << "the reset leaves entryRow alone";
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(table.moves(i), 1000);
        EXPECT_EQ(table.seconds(i), 3600);
        EXPECT_TRUE(table.name(i).isEmpty());
    }
}

TEST(SplitSeconds, AsOnAClockTruncatingTowardZero) {
    struct Case {
        std::int32_t seconds;
        int hours, minutes, secs;
    } cases[] = {
        {3600, 1, 0, 0},
        {95, 0, 1, 35},
        {32767, 9, 6, 7},
        {-95, 0, -1, -35},
        {0, 0, 0, 0},
        {117964800, 32767, 0, 0},    // 32768 hours: held at the 16-bit limit
        {2147483647, 32767, 14, 7},  // minutes and seconds still true
        {-117968400, -32768, 0, 0},
    };
    for (const auto& c : cases) {
        const SplitTime split = splitSeconds(c.seconds);
        EXPECT_EQ(split.hours, c.hours) << c.seconds;
        EXPECT_EQ(split.minutes, c.minutes) << c.seconds;
        EXPECT_EQ(split.secs, c.secs) << c.seconds;
    }
}

}  // namespace
