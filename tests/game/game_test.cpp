// Game play: new puzzles, picks, exchanges, marks, the clock and completion, as the state of
// the game and what each press says it did.
#include <gtest/gtest.h>

#include <set>

#include "game/game.h"
#include "game/texts.h"
#include "support/fakes.h"

namespace {

using Kind = MoveOutcome::Kind;

class GameTest : public testing::Test {
protected:
    ScriptedRandom random;
    ScriptedClock clock;
    Game game{random, clock};

    // A 2x2 game with hidden 1 2 / 3 4 and shown 2 1 / 3 4, started at 1000 seconds.
    void StartTwoByTwo() {
        random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
        clock.now = 1000.0;
        game.sizeClick(2);
    }
    // A 3x3 game with hidden 1..9 in order and shown 1..9 with 1 and 2 exchanged.
    void StartThreeByThree() {
        random.AddCells({0, 1, 1, 0, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}, 9);
        clock.now = 1000.0;
        game.sizeClick(3);
    }
    MoveOutcome Click(int piece, MouseButton button = MouseButton::Left) {
        return game.mouseDown(piece, button);
    }
    std::vector<int> Shown() const { return Cells(game.board().shown); }
    std::vector<int> Cells(const std::array<std::int16_t, 16>& cells) const {
        return {cells.begin(), cells.begin() + game.cellCount()};
    }
    std::vector<int> Lines(const std::array<std::int16_t, 8>& lines) const {
        return {lines.begin(), lines.begin() + 2 * game.boardSize()};
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (int p = 0; p < game.cellCount(); ++p) {
            captions.push_back(game.pieceText(p));
        }
        return captions;
    }
};

}  // namespace

TEST_F(GameTest, LoadStopsTheClockDisablesEveryPieceAndSetsThreeByThree) {
    StartTwoByTwo();
    game.load();
    EXPECT_FALSE(game.clockRunning());
    EXPECT_EQ(game.boardSize(), 3);
    for (int p = 0; p < 16; ++p) {
        EXPECT_FALSE(game.isEnabled(p));
    }

    Game fresh(random, clock);
    fresh.load();
    EXPECT_FALSE(fresh.hasPuzzle());
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(fresh.mouseDown(p, MouseButton::Left).kind, Kind::Ignored);
        EXPECT_FALSE(fresh.selecting()) << "a disabled piece takes no click";
    }
    EXPECT_EQ(random.draws, 8) << "only the 2x2 game drew; the fresh one drew nothing";
}

TEST_F(GameTest, NewPuzzleDrawsHiddenThenShownCellForEachNumberInTurn) {
    // v=1: hidden cell 0, shown cell 1. v=2: hidden 0 taken, then 1; shown 0.
    // v=3: hidden 2; shown 1 taken, 0 taken, then 3. v=4: hidden 3; shown 2.
    random.AddCells({0, 1, 0, 1, 0, 2, 1, 0, 3, 3, 2}, 4);
    clock.now = 50.0;
    game.sizeClick(2);
    EXPECT_TRUE(random.fractions.empty());
    EXPECT_EQ(random.draws, 11);
    EXPECT_EQ(Cells(game.board().secret), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"2", "1", "4", "3"}));
    EXPECT_EQ(Lines(game.board().hits), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Lines(game.board().blows), (std::vector<int>{2, 2, 0, 0}));
    EXPECT_TRUE(game.hasPuzzle());
    EXPECT_TRUE(game.clockRunning());
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(game.isEnabled(p));
    }
}

TEST_F(GameTest, SolvedFillingIsThrownAwayWhole) {
    // First filling: hidden and shown both 1 2 / 3 4, which is solved. Second: shown 2 1 / 3 4.
    random.AddCells({0, 0, 1, 1, 2, 2, 3, 3}, 4);
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    game.sizeClick(2);
    EXPECT_TRUE(random.fractions.empty());
    EXPECT_FALSE(game.isSolved());
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(Lines(game.board().hits), (std::vector<int>{0, 2, 1, 1}));
}

TEST_F(GameTest, ProgramRandomSourceGivesEveryTwoByTwoStartButTheSolvedOne) {
    ClockSeededRandom seeded(12345);
    Game real(seeded, clock);
    std::set<std::vector<int>> starts;
    for (int i = 0; i < 2000; ++i) {
        real.sizeClick(2);
        std::array<int, 4> order{};  // the shown arrangement seen from the hidden one
        for (int c = 0; c < 4; ++c) {
            order[real.board().secret[c] - 1] = real.board().shown[c];
        }
        EXPECT_FALSE(real.isSolved());
        starts.insert({order.begin(), order.end()});
    }
    EXPECT_EQ(starts.size(), 23u);
    EXPECT_EQ(starts.count({1, 2, 3, 4}), 0u);
}

TEST_F(GameTest, ProgramRandomSourceIsUniformAndBelowOne) {
    ClockSeededRandom seeded(7);
    std::array<int, 9> counts{};
    for (int i = 0; i < 90000; ++i) {
        const double u = seeded.nextFraction();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        ++counts[static_cast<int>(u * 9)];
    }
    double chi2 = 0;
    for (int c : counts) {
        chi2 += (c - 10000.0) * (c - 10000.0) / 10000.0;
    }
    EXPECT_LT(chi2, 26.1);  // p = 0.001 with 8 degrees of freedom
}

TEST_F(GameTest, NewPuzzleClearsMarksOfAllSixteenPiecesAndAnyPendingPick) {
    random.AddCells({0, 15, 1, 14, 2,  13, 3,  12, 4,  11, 5,  10, 6,  9, 7,  8,  //
                     8, 7,  9, 6,  10, 5,  11, 4,  12, 3,  13, 2,  14, 1, 15, 0},
                    16);
    game.sizeClick(4);
    Click(12, MouseButton::Right);
    Click(3, MouseButton::Middle);
    Click(5);  // pending pick, caption blank
    ASSERT_TRUE(game.isMarked(12));
    ASSERT_EQ(game.pieceText(5), "");
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    game.sizeClick(2);
    for (int p = 0; p < 16; ++p) {
        EXPECT_FALSE(game.isMarked(p));
        EXPECT_FALSE(game.isPicked(p));
    }
    EXPECT_FALSE(game.selecting());
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(game.pieceText(p), pieceCaption(game.board().shown[p], 2));
    }
    EXPECT_EQ(game.moveCount(), 0);
}

TEST_F(GameTest, FourByFourCaptionsKeepTheirLeadingSpace) {
    random.AddCells({0, 15, 1, 14, 2,  13, 3,  12, 4,  11, 5,  10, 6,  9, 7,  8,  //
                     8, 7,  9, 6,  10, 5,  11, 4,  12, 3,  13, 2,  14, 1, 15, 0},
                    16);
    game.sizeClick(4);
    EXPECT_EQ(game.pieceText(11), " 5");  // shown 5 stands in cell 11
    EXPECT_EQ(game.pieceText(0), "16");
}

TEST_F(GameTest, LeftPicksAndLeftOnTheSamePieceCancels) {
    StartTwoByTwo();
    Click(0, MouseButton::Right);
    const MoveOutcome pick = Click(0);
    EXPECT_EQ(pick.kind, Kind::Picked);
    EXPECT_EQ(pick.piece, 0);
    EXPECT_TRUE(game.selecting());
    EXPECT_EQ(game.firstPick(), 0);
    EXPECT_EQ(game.pieceText(0), "");
    EXPECT_EQ(Click(0).kind, Kind::Cancelled);
    EXPECT_FALSE(game.selecting());
    EXPECT_EQ(game.pieceText(0), "2");
    EXPECT_EQ(game.moveCount(), 0);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_TRUE(game.isMarked(0)) << "cancelling keeps the mark";
}

TEST_F(GameTest, OtherButtonsDoNothingWhileAPickIsPending) {
    StartThreeByThree();
    Click(4);
    for (int p : {4, 6}) {
        EXPECT_EQ(Click(p, MouseButton::Right).kind, Kind::Ignored);
        EXPECT_EQ(Click(p, MouseButton::Middle).kind, Kind::Ignored);
    }
    EXPECT_FALSE(game.isMarked(4));
    EXPECT_FALSE(game.isMarked(6));
    EXPECT_TRUE(game.isPicked(4));
    EXPECT_EQ(Click(6).kind, Kind::Exchanged);
    EXPECT_EQ(game.moveCount(), 1);
}

TEST_F(GameTest, RightAndMiddleToggleTheMark) {
    StartThreeByThree();
    EXPECT_EQ(Click(2, MouseButton::Right).kind, Kind::Marked);
    EXPECT_TRUE(game.isMarked(2));
    EXPECT_EQ(Click(2, MouseButton::Right).kind, Kind::Unmarked);
    EXPECT_FALSE(game.isMarked(2));
    EXPECT_EQ(Click(2, MouseButton::Middle).kind, Kind::Marked);
    EXPECT_TRUE(game.isMarked(2));
    EXPECT_FALSE(game.selecting());
}

TEST_F(GameTest, ExchangeCountsHandsBackTheOldBoardThenSwapsAndEvaluates) {
    StartThreeByThree();
    Click(3, MouseButton::Right);
    Click(8, MouseButton::Middle);
    Click(3);
    const MoveOutcome swap = Click(8);
    EXPECT_EQ(swap.kind, Kind::Exchanged);
    EXPECT_EQ(swap.other, 3);
    EXPECT_EQ(swap.piece, 8);
    EXPECT_EQ(game.moveCount(), 1);
    EXPECT_EQ(Cells(swap.before.shown), (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Lines(swap.before.hits), (std::vector<int>{1, 3, 3, 2, 2, 3}))
        << "the old board comes with its counts";
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 3, 9, 5, 6, 7, 8, 4}));
    EXPECT_FALSE(game.isMarked(3));
    EXPECT_FALSE(game.isMarked(8));
    EXPECT_EQ(game.pieceText(3), "9");
    EXPECT_EQ(game.pieceText(8), "4");
    // Row 1 (hidden 4 5 6) now shows 9 5 6; column 2 (hidden 3 6 9) shows 3 6 4.
    EXPECT_EQ(game.board().hits[1], 2);
    EXPECT_EQ(game.board().blows[1], 0);
    EXPECT_EQ(game.board().hits[5], 2);
    EXPECT_FALSE(swap.finished);
    EXPECT_TRUE(game.clockRunning()) << "an unsolved board goes on";
}

TEST_F(GameTest, StateTableOfPlay) {
    struct Step {
        int piece;
        MouseButton button;
        Kind kind;
        bool selecting;
        int moves;
    } steps[] = {
        {0, MouseButton::Left, Kind::Picked, true, 0},
        {0, MouseButton::Left, Kind::Cancelled, false, 0},
        {1, MouseButton::Right, Kind::Marked, false, 0},
        {1, MouseButton::Left, Kind::Picked, true, 0},
        {2, MouseButton::Middle, Kind::Ignored, true, 0},
        {2, MouseButton::Left, Kind::Exchanged, false, 1},
        {4, MouseButton::Left, Kind::Picked, true, 1},
        {5, MouseButton::Left, Kind::Exchanged, false, 2},
        {-1, MouseButton::Left, Kind::Ignored, false, 2},
        {16, MouseButton::Left, Kind::Ignored, false, 2},
    };
    StartThreeByThree();
    for (const auto& s : steps) {
        EXPECT_EQ(Click(s.piece, s.button).kind, s.kind) << "piece " << s.piece;
        EXPECT_EQ(game.selecting(), s.selecting) << "piece " << s.piece;
        EXPECT_EQ(game.moveCount(), s.moves) << "piece " << s.piece;
    }
}

TEST_F(GameTest, TickReadsTheClockAndSaysWhenTheShownTimeChanged) {
    StartTwoByTwo();
    clock.now = 1000.0 + 3725.2;
    EXPECT_TRUE(game.timerTick());
    EXPECT_EQ(game.clockCaption(), "1:02:05");
    clock.now = 1000.0 + 3725.4;
    EXPECT_FALSE(game.timerTick()) << "the same second again";
    EXPECT_EQ(game.clockCaption(), "1:02:05");
}

TEST_F(GameTest, StartRoundsHalvesToEvenSoTheFirstTickMayShowOneSecond) {
    struct Case {
        double start;
        double tick;
        const char* shown;
    } cases[] = {
        {1000.5, 1000.7, "0:00:01"},  // start 1000: 0.7 s rounds to 1
        {1001.5, 1001.7, "0:00:00"},  // start 1002
        {1000.6, 1001.4, "0:00:00"},  // start 1001
        {1000.0, 1002.5, "0:00:02"},  // 2.5 rounds to 2
    };
    for (const auto& c : cases) {
        random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
        clock.now = c.start;
        game.sizeClick(2);
        clock.now = c.tick;
        game.timerTick();
        EXPECT_EQ(game.clockCaption(), c.shown) << c.start << " " << c.tick;
    }
}

TEST_F(GameTest, CompletionStopsTheClockOnTheFinalTimeAndHandsOverTheGame) {
    StartTwoByTwo();
    clock.now = 1000.0 + 75.5;  // rounds to 76
    Click(0);
    const MoveOutcome solved = Click(1);
    EXPECT_EQ(solved.kind, Kind::Exchanged);
    ASSERT_TRUE(solved.finished);
    EXPECT_EQ(*solved.finished, (FinishedGame{2, 1, 76}));
    EXPECT_EQ(Cells(solved.before.shown), (std::vector<int>{2, 1, 3, 4}))
        << "the solving swap is recorded too";
    EXPECT_FALSE(game.clockRunning());
    EXPECT_EQ(game.clockCaption(), "0:01:16");
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(game.isEnabled(p));
    }
    EXPECT_EQ(Click(2).kind, Kind::Ignored) << "pieces stay disabled until a size button";
}

TEST_F(GameTest, ElapsedTimeIsReadAfreshAtCompletion) {
    StartTwoByTwo();
    clock.now = 1010.0;
    game.timerTick();
    clock.now = 1020.0;
    Click(0);
    EXPECT_EQ(Click(1).finished->elapsedSeconds, 20);
    EXPECT_EQ(game.clockCaption(), "0:00:20");
}

// A game is never timed 0, which the results take for "no game"; the clock still shows
// what it read.
TEST_F(GameTest, GameSolvedWithinItsFirstSecondIsTimedOneSecond) {
    struct Case {
        double start;
        double end;
        int seconds;
        const char* clockShows;
    } cases[] = {
        {1000.0, 1000.4, 1, "0:00:00"},
        {1001.5, 1001.9, 1, "0:00:00"},  // start rounds up to 1002: the clock reads -0.1
        {1000.5, 1000.9, 1, "0:00:01"},
        {1000.0, 1001.6, 2, "0:00:02"},
    };
    for (const auto& c : cases) {
        random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
        clock.now = c.start;
        game.sizeClick(2);
        clock.now = c.end;
        Click(0);
        const MoveOutcome solved = Click(1);
        ASSERT_TRUE(solved.finished) << c.start;
        EXPECT_EQ(solved.finished->elapsedSeconds, c.seconds) << c.start << " " << c.end;
        EXPECT_EQ(game.clockCaption(), c.clockShows) << c.start << " " << c.end;
    }
}

TEST_F(GameTest, UnsolvedExchangeDoesNotComplete) {
    StartThreeByThree();
    Click(4);
    EXPECT_FALSE(Click(5).finished);
    EXPECT_TRUE(game.clockRunning());
    EXPECT_TRUE(game.isEnabled(4));
}

TEST_F(GameTest, GameRunningPastMidnightGetsItsTrueTime) {
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    clock.now = 86390.0;  // ten seconds before midnight; the clock goes on past 86400
    game.sizeClick(2);
    clock.now = 86400.0 + 115.0;
    game.timerTick();
    EXPECT_EQ(game.clockCaption(), "0:02:05");
    Click(0);
    EXPECT_EQ(Click(1).finished->elapsedSeconds, 125);
}

TEST_F(GameTest, TimeStopsAt32767Seconds) {
    StartTwoByTwo();
    clock.now = 1000.0 + 40000.0;
    game.timerTick();
    EXPECT_EQ(game.clockCaption(), "9:06:07");
    clock.now = 1000.0 + 100000.0;
    game.timerTick();
    EXPECT_EQ(game.clockCaption(), "9:06:07");
    Click(0);
    EXPECT_EQ(Click(1).finished->elapsedSeconds, 32767);
}

TEST_F(GameTest, ClockThatWentBackShowsZeroNotANegativeTime) {
    StartTwoByTwo();
    clock.now = 990.0;
    game.timerTick();
    EXPECT_EQ(game.clockCaption(), "0:00:00");
}

TEST_F(GameTest, MoveCountStopsAt32767) {
    StartThreeByThree();
    // Exchanging 4 and 5 back and forth never solves a board whose 1 and 2 are exchanged.
    for (int move = 0; move < 32766; ++move) {
        Click(4);
        Click(5);
    }
    ASSERT_EQ(game.moveCount(), 32766);
    Click(4);
    Click(5);
    EXPECT_EQ(game.moveCount(), 32767);
    Click(4);
    EXPECT_EQ(Click(5).kind, Kind::Exchanged) << "the swap is still made";
    EXPECT_EQ(game.moveCount(), 32767);
}

TEST_F(GameTest, SizeButtonDuringAGameStartsANewOneWithoutAResult) {
    StartThreeByThree();
    Click(4);
    Click(5);
    Click(7);
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    game.sizeClick(2);
    EXPECT_EQ(game.boardSize(), 2);
    EXPECT_EQ(game.moveCount(), 0);
    EXPECT_FALSE(game.selecting());
    EXPECT_TRUE(game.clockRunning());
}
