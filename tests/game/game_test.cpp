// Game play: new puzzles, picks, exchanges, marks, the clock and completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/fakes.h"
#include "game/game.h"
#include "game/texts.h"

namespace {

class GameTest : public testing::Test {
protected:
    Module1 module;
    RecordingView view;
    ScriptedRandom random;
    ScriptedClock clock;
    Game game{module, view, random, clock};

    // A 2x2 game with hidden 1 2 / 3 4 and shown 2 1 / 3 4, started at 1000 seconds.
    void StartTwoByTwo() {
        random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
        clock.now = 1000.0;
        game.SizeClick(2);
        view.log.clear();
    }
    // A 3x3 game with hidden 1..9 in order and shown 1..9 with 1 and 2 exchanged.
    void StartThreeByThree() {
        random.AddCells({0, 1, 1, 0, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}, 9);
        clock.now = 1000.0;
        game.SizeClick(3);
        view.log.clear();
    }
    void Click(int piece, MouseButton button = MouseButton::Left) { game.MouseDown(piece, button); }
    std::vector<int> Shown() const {
        const int cells = module.boardSize * module.boardSize;
        return {game.board().shown.begin(), game.board().shown.begin() + cells};
    }
};

}  // namespace

TEST_F(GameTest, LoadStopsTheClockDisablesEveryPieceAndLaysOutThreeByThree) {
    module.boardSize = 4;
    game.Load();
    EXPECT_EQ(view.timerInterval, 0);
    EXPECT_EQ(module.boardSize, 3);
    EXPECT_EQ(view.log, (std::vector<std::string>{"timer 0", "LayoutPieces", "LayoutCountLabels"}));
    for (int p = 0; p < 16; ++p) {
        EXPECT_FALSE(view.pieceEnabled[p]);
        Click(p);
        EXPECT_FALSE(game.selecting()) << "a disabled piece takes no click";
    }
    EXPECT_EQ(random.draws, 0) << "no puzzle exists before a size button";
}

TEST_F(GameTest, NewPuzzleDrawsHiddenThenShownCellForEachNumberInTurn) {
    // v=1: hidden cell 0, shown cell 1. v=2: hidden 0 taken, then 1; shown 0.
    // v=3: hidden 2; shown 1 taken, 0 taken, then 3. v=4: hidden 3; shown 2.
    random.AddCells({0, 1, 0, 1, 0, 2, 1, 0, 3, 3, 2}, 4);
    clock.now = 50.0;
    game.SizeClick(2);
    EXPECT_TRUE(random.fractions.empty());
    EXPECT_EQ(random.draws, 11);
    EXPECT_EQ(std::vector<int>(game.board().secret.begin(), game.board().secret.begin() + 4),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 4, 3}));
    const std::vector<std::string> expected = {
        "LayoutPieces",  "LayoutCountLabels", "ResetHistory",  "caption 1 '1'",
        "caption 0 '2'", "caption 3 '3'",     "caption 2 '4'", "hit 0 ' 0'",
        "blow 0 ' 2'",   "hit 1 ' 0'",        "blow 1 ' 2'",   "hit 2 ' 0'",
        "blow 2 ' 0'",   "hit 3 ' 0'",        "blow 3 ' 0'",   "timer 200"};
    EXPECT_EQ(view.log, expected);
}

TEST_F(GameTest, SolvedFillingIsThrownAwayWhole) {
    // First filling: hidden and shown both 1 2 / 3 4, which is solved. Second: shown 2 1 / 3 4.
    random.AddCells({0, 0, 1, 1, 2, 2, 3, 3}, 4);
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    game.SizeClick(2);
    EXPECT_TRUE(random.fractions.empty());
    EXPECT_FALSE(game.IsSolved());
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 3, 4}));
    EXPECT_EQ(view.Count("hit 0 ' 2'"), 1) << "the solved filling was evaluated once";
    EXPECT_EQ(view.hitCaption[0], " 0");
}

TEST_F(GameTest, ProgramRandomSourceGivesEveryTwoByTwoStartButTheSolvedOne) {
    ClockSeededRandom seeded(12345);
    Game real(module, view, seeded, clock);
    std::set<std::vector<int>> starts;
    for (int i = 0; i < 2000; ++i) {
        real.SizeClick(2);
        std::array<int, 4> order{};  // the shown arrangement seen from the hidden one
        for (int c = 0; c < 4; ++c) {
            order[real.board().secret[c] - 1] = real.board().shown[c];
        }
        EXPECT_FALSE(real.IsSolved());
        starts.insert({order.begin(), order.end()});
    }
    EXPECT_EQ(starts.size(), 23u);
    EXPECT_EQ(starts.count({1, 2, 3, 4}), 0u);
}

TEST_F(GameTest, ProgramRandomSourceIsUniformAndBelowOne) {
    ClockSeededRandom seeded(7);
    std::array<int, 9> counts{};
    for (int i = 0; i < 90000; ++i) {
        const double u = seeded.NextFraction();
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
    game.SizeClick(4);
    Click(12, MouseButton::Right);
    Click(3, MouseButton::Middle);
    Click(5);  // pending pick, caption blank
    ASSERT_TRUE(game.IsMarked(12));
    ASSERT_EQ(view.pieceCaption[5], "");
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    game.SizeClick(2);
    for (int p = 0; p < 16; ++p) {
        EXPECT_FALSE(game.IsMarked(p));
        EXPECT_FALSE(view.pieceMarked[p]);
    }
    EXPECT_FALSE(game.selecting());
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(view.pieceCaption[p], PieceCaption(game.board().shown[p], 2));
    }
    EXPECT_EQ(module.moveCount, 0);
}

TEST_F(GameTest, FourByFourCaptionsKeepTheirLeadingSpace) {
    random.AddCells({0, 15, 1, 14, 2,  13, 3,  12, 4,  11, 5,  10, 6,  9, 7,  8,  //
                     8, 7,  9, 6,  10, 5,  11, 4,  12, 3,  13, 2,  14, 1, 15, 0},
                    16);
    game.SizeClick(4);
    EXPECT_EQ(view.pieceCaption[11], " 5");  // shown 5 stands in cell 11
    EXPECT_EQ(view.pieceCaption[0], "16");
}

TEST_F(GameTest, LeftPicksAndLeftOnTheSamePieceCancels) {
    StartTwoByTwo();
    Click(0, MouseButton::Right);
    Click(0);
    EXPECT_TRUE(game.selecting());
    EXPECT_EQ(game.firstPick(), 0);
    EXPECT_EQ(view.pieceCaption[0], "");
    Click(0);
    EXPECT_FALSE(game.selecting());
    EXPECT_EQ(view.pieceCaption[0], "2");
    EXPECT_EQ(module.moveCount, 0);
    EXPECT_EQ(view.Count("RecordHistory"), 0);
    EXPECT_TRUE(game.IsMarked(0)) << "cancelling keeps the mark";
}

TEST_F(GameTest, OtherButtonsDoNothingWhileAPickIsPending) {
    StartThreeByThree();
    Click(4);
    view.log.clear();
    for (int p : {4, 6}) {
        Click(p, MouseButton::Right);
        Click(p, MouseButton::Middle);
    }
    EXPECT_TRUE(view.log.empty());
    EXPECT_FALSE(game.IsMarked(4));
    EXPECT_FALSE(game.IsMarked(6));
    EXPECT_TRUE(game.selecting());
    Click(6);
    EXPECT_EQ(module.moveCount, 1);
}

TEST_F(GameTest, RightAndMiddleToggleTheMark) {
    StartThreeByThree();
    Click(2, MouseButton::Right);
    EXPECT_TRUE(game.IsMarked(2));
    EXPECT_TRUE(view.pieceMarked[2]);
    Click(2, MouseButton::Right);
    EXPECT_FALSE(game.IsMarked(2));
    Click(2, MouseButton::Middle);
    EXPECT_TRUE(view.pieceMarked[2]);
    EXPECT_FALSE(game.selecting());
}

TEST_F(GameTest, ExchangeCountsRecordsTheOldBoardThenSwapsAndEvaluates) {
    StartThreeByThree();
    Click(3, MouseButton::Right);
    Click(8, MouseButton::Middle);
    std::vector<int> shownAtRecord;
    int movesAtRecord = -1;
    view.onRecordHistory = [&] {
        shownAtRecord = Shown();
        movesAtRecord = module.moveCount;
    };
    Click(3);
    Click(8);
    EXPECT_EQ(module.moveCount, 1);
    EXPECT_EQ(movesAtRecord, 1);
    EXPECT_EQ(shownAtRecord, (std::vector<int>{2, 1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Shown(), (std::vector<int>{2, 1, 3, 9, 5, 6, 7, 8, 4}));
    EXPECT_FALSE(game.IsMarked(3));
    EXPECT_FALSE(game.IsMarked(8));
    EXPECT_EQ(view.pieceCaption[3], "9");
    EXPECT_EQ(view.pieceCaption[8], "4");
    // Row 1 (hidden 4 5 6) now shows 9 5 6; column 2 (hidden 3 6 9) shows 3 6 4.
    EXPECT_EQ(view.hitCaption[1], " 2");
    EXPECT_EQ(view.blowCaption[1], " 0");
    EXPECT_EQ(view.hitCaption[5], " 2");
    const auto record = std::find(view.log.begin(), view.log.end(), "RecordHistory");
    const auto caption = std::find(view.log.begin(), view.log.end(), "caption 3 '9'");
    EXPECT_LT(record, caption);
    EXPECT_EQ(view.timerInterval, 200) << "an unsolved board goes on";
}

TEST_F(GameTest, StateTableOfPlay) {
    struct Step {
        int piece;
        MouseButton button;
        bool selecting;
        int moves;
    } steps[] = {
        {0, MouseButton::Left, true, 0},   {0, MouseButton::Left, false, 0},
        {1, MouseButton::Right, false, 0}, {1, MouseButton::Left, true, 0},
        {2, MouseButton::Middle, true, 0}, {2, MouseButton::Left, false, 1},
        {4, MouseButton::Left, true, 1},   {5, MouseButton::Left, false, 2},
    };
    StartThreeByThree();
    for (const auto& s : steps) {
        Click(s.piece, s.button);
        EXPECT_EQ(game.selecting(), s.selecting) << "piece " << s.piece;
        EXPECT_EQ(module.moveCount, s.moves) << "piece " << s.piece;
    }
}

TEST_F(GameTest, TickShowsTheClockText) {
    StartTwoByTwo();
    clock.now = 1000.0 + 3725.2;
    game.TimerTick();
    EXPECT_EQ(view.clockCaption, "1:02:05");
    EXPECT_EQ(module.elapsedSeconds, 0) << "the tick writes no global";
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
        game.SizeClick(2);
        clock.now = c.tick;
        game.TimerTick();
        EXPECT_EQ(view.clockCaption, c.shown) << c.start << " " << c.tick;
    }
}

TEST_F(GameTest, CompletionStopsTheClockShowsTheTimeThenTheMessageThenTheResults) {
    StartTwoByTwo();
    clock.now = 1000.0 + 75.5;  // rounds to 76
    int elapsedAtMessage = -1, elapsedAtResults = -1;
    view.onCompletionMessage = [&] { elapsedAtMessage = module.elapsedSeconds; };
    view.onResults = [&] { elapsedAtResults = module.elapsedSeconds; };
    Click(0);
    Click(1);
    const std::vector<std::string> tail(view.log.end() - 5, view.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"blow 3 ' 0'", "timer 0", "clock '0:01:16'",
                                              "CompletionMessage", "Results"}));
    EXPECT_EQ(view.Count("RecordHistory"), 1) << "the solving swap is recorded";
    EXPECT_EQ(module.moveCount, 1);
    EXPECT_EQ(elapsedAtMessage, 76);
    EXPECT_EQ(elapsedAtResults, 76);
    EXPECT_EQ(module.elapsedSeconds, 0);
    for (int p = 0; p < 4; ++p) {
        EXPECT_FALSE(view.pieceEnabled[p]);
    }
    Click(2);
    EXPECT_FALSE(game.selecting()) << "pieces stay disabled until a size button";
}

TEST_F(GameTest, ElapsedTimeIsReadAfreshAtCompletion) {
    StartTwoByTwo();
    clock.now = 1010.0;
    game.TimerTick();
    clock.now = 1020.0;
    Click(0);
    Click(1);
    EXPECT_EQ(view.clockCaption, "0:00:20");
}

TEST_F(GameTest, UnsolvedExchangeDoesNotComplete) {
    StartThreeByThree();
    Click(4);
    Click(5);
    EXPECT_EQ(view.Count("CompletionMessage"), 0);
    EXPECT_EQ(view.timerInterval, 200);
}

TEST_F(GameTest, GameRunningPastMidnightGetsItsTrueTime) {
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    clock.now = 86390.0;  // ten seconds before midnight; the clock goes on past 86400
    game.SizeClick(2);
    clock.now = 86400.0 + 115.0;
    game.TimerTick();
    EXPECT_EQ(view.clockCaption, "0:02:05");
    Click(0);
    Click(1);
    EXPECT_EQ(view.clockCaption, "0:02:05");
}

TEST_F(GameTest, TimeStopsAt32767Seconds) {
    StartTwoByTwo();
    int elapsedAtMessage = -1;
    view.onCompletionMessage = [&] { elapsedAtMessage = module.elapsedSeconds; };
    clock.now = 1000.0 + 40000.0;
    game.TimerTick();
    EXPECT_EQ(view.clockCaption, "9:06:07");
    clock.now = 1000.0 + 100000.0;
    game.TimerTick();
    EXPECT_EQ(view.clockCaption, "9:06:07");
    Click(0);
    Click(1);
    EXPECT_EQ(elapsedAtMessage, 32767);
}

TEST_F(GameTest, ClockThatWentBackShowsZeroNotANegativeTime) {
    StartTwoByTwo();
    clock.now = 990.0;
    game.TimerTick();
    EXPECT_EQ(view.clockCaption, "0:00:00");
}

TEST_F(GameTest, MoveCountStopsAt32767) {
    StartThreeByThree();
    module.moveCount = 32766;
    Click(4);
    Click(5);
    EXPECT_EQ(module.moveCount, 32767);
    Click(4);
    Click(5);
    EXPECT_EQ(module.moveCount, 32767);
    EXPECT_EQ(view.Count("RecordHistory"), 2);
}

TEST_F(GameTest, SizeButtonDuringAGameStartsANewOneWithoutAResult) {
    StartThreeByThree();
    Click(4);
    Click(5);
    random.AddCells({0, 1, 1, 0, 2, 2, 3, 3}, 4);
    game.SizeClick(2);
    EXPECT_EQ(module.boardSize, 2);
    EXPECT_EQ(module.moveCount, 0);
    EXPECT_EQ(view.Count("Results"), 0);
    EXPECT_EQ(module.elapsedSeconds, 0);
    EXPECT_EQ(view.timerInterval, 200);
}
