// SPDX-License-Identifier: MIT
// Hits and blows of every line, and when a board is solved.
#include <gtest/gtest.h>

#include <string>

#include "game/board.h"
#include "support/boardpicture.h"
#include "support/namedcase.h"

using namespace pylko;

namespace {

using testsupport::fillCells;
using testsupport::makeBoard;

}  // namespace

TEST(Board, WorkedExampleOneHitOneBlow) {
    // Row 0: hidden 1 2 3, shown 3 2 5. The 2 is a hit, the 3 a blow, the 1 is nowhere.
    const Board b = makeBoard(3, "1 2 3 / 4 5 6 / 7 8 9",  //
                              "3 2 5 / 4 1 6 / 7 8 9");
    EXPECT_EQ(b.hits[0], 1);
    EXPECT_EQ(b.blows[0], 1);
}

struct LineCase : testsupport::NamedCase {
    int n;
    const char* secret;
    const char* shown;
    int line;
    int hits;
    int blows;
};
class BoardLines : public testing::TestWithParam<LineCase> {};

TEST_P(BoardLines, CountsHitsAndBlows) {
    const LineCase& c = GetParam();
    const Board b = makeBoard(c.n, c.secret, c.shown);
    EXPECT_EQ(b.hits[c.line], c.hits);
    EXPECT_EQ(b.blows[c.line], c.blows);
    EXPECT_LE(b.hits[c.line] + b.blows[c.line], c.n);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardLines,
    testing::Values(
        LineCase{{"SolvedRow"}, 3, "1 2 3 / 4 5 6 / 7 8 9", "1 2 3 / 4 5 6 / 7 8 9", 0, 3, 0},
        LineCase{{"SolvedColumn"}, 3, "1 2 3 / 4 5 6 / 7 8 9", "1 2 3 / 4 5 6 / 7 8 9", 4, 3, 0},
        LineCase{{"SwappedRowOfTwoByTwo"}, 2, "1 2 / 3 4", "2 1 / 3 4", 0, 0, 2},
        LineCase{{"SwappedRowLeavesColumnsWithoutBlows"}, 2, "1 2 / 3 4", "2 1 / 3 4", 2, 1, 0},
        LineCase{{"RowWithNoneOfItsNumbers"}, 2, "1 2 / 3 4", "3 4 / 1 2", 0, 0, 0},
        LineCase{{"ColumnWithNoneOfItsNumbers"}, 2, "1 2 / 3 4", "2 1 / 4 3", 2, 0, 0},
        LineCase{{"ColumnBlowsOnFourByFour"},
                 4,
                 " 1  2  3  4 /  5  6  7  8 /  9 10 11 12 / 13 14 15 16",
                 "13  2  3  4 /  9  6  7  8 /  5 10 11 12 /  1 14 15 16",
                 4,
                 0,
                 4},
        LineCase{{"NumberInAnotherLineCountsNothing"},
                 3,
                 "1 2 3 / 4 5 6 / 7 8 9",
                 "4 2 3 / 1 5 6 / 7 8 9",
                 0,
                 2,
                 0}),
    testsupport::CaseName{});

TEST(Board, SolvedBoardHasNHitsAndNoBlowsEverywhere) {
    for (int n = 2; n <= 4; ++n) {
        Board b;
        for (int i = 0; i < n * n; ++i) {
            b.secret[i] = b.shown[i] = static_cast<std::int16_t>(i + 1);
        }
        for (int line = 0; line < 2 * n; ++line) {
            b.countLine(n, line);
            EXPECT_EQ(b.hits[line], n);
            EXPECT_EQ(b.blows[line], 0);
        }
        EXPECT_TRUE(b.isSolved(n)) << n;
    }
}

TEST(Board, SmallBoardIgnoresStaleCellsAndLinesOfALargerGame) {
    // A 4x4 game leaves cells 4..15 and lines 4..7 behind; a 2x2 board reads cells 0..3 and
    // lines 0..3 only. The stale lines hold 2 hits, which a 2x2 line would count as solved.
    Board b = makeBoard(4, " 1  2  3  4 /  5  6  7  8 /  9 10 11 12 / 13 14 15 16",
                        " 2  1  4  3 /  6  5  8  7 / 10  9 12 11 / 14 13 16 15");
    for (int line = 4; line < 8; ++line) {
        b.hits[line] = 2;
    }
    fillCells(b.secret, "1 2 / 3 4");
    fillCells(b.shown, "1 2 / 3 4");
    for (int line = 0; line < 4; ++line) {
        b.countLine(2, line);
        EXPECT_EQ(b.hits[line], 2) << line;
        EXPECT_EQ(b.blows[line], 0) << line;
    }
    EXPECT_TRUE(b.isSolved(2));
    EXPECT_EQ(b.hits[4], 2);  // untouched
    EXPECT_EQ(b.secret[4], 5);
}

TEST(Board, IsSolvedAnswersForTheLastEvaluation) {
    Board b = makeBoard(2, "1 2 / 3 4", "1 2 / 3 4");
    std::swap(b.shown[0], b.shown[1]);  // exchanged, not yet evaluated
    EXPECT_TRUE(b.isSolved(2));
    for (int line = 0; line < 4; ++line) {
        b.countLine(2, line);
    }
    EXPECT_FALSE(b.isSolved(2));
}

TEST(Board, CellOfWalksRowsAndColumns) {
    EXPECT_EQ(Board::cellOf(3, 1, 2), 5);  // row 1, position 2
    EXPECT_EQ(Board::cellOf(3, 4, 2), 7);  // column 1, position 2
    EXPECT_EQ(Board::cellOf(4, 7, 3), 15);
}
