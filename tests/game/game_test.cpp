// SPDX-License-Identifier: MIT
// Game play: new puzzles, picks, exchanges, marks, the time and completion, as the state of
// the game and what each action says it did.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "support/boardpicture.h"
#include "support/fakes.h"
#include "support/namedcase.h"

using namespace pylko;

namespace {

using Kind = ActionOutcome::Kind;
using testsupport::cellsPicture;
using testsupport::linesPicture;

class GameTest : public testing::Test {
protected:
    ScriptedRandom random;
    Game game{random};
    double now = 1000.0;  // the time told with every action, seconds since midnight

    // 2x2: hidden 1 2 / 3 4, shown 2 1 / 3 4.
    void startTwoByTwo() {
        random.addFirstPairSwapped(2);
        start(2);
    }
    // 3x3: hidden 1..9 in order, shown 2 1 3 / 4 5 6 / 7 8 9.
    void startThreeByThree() {
        random.addFirstPairSwapped(3);
        start(3);
    }
    ActionOutcome start(int n) { return game.apply(NewGame{static_cast<std::int16_t>(n)}, now); }
    ActionOutcome press(int cell) { return game.apply(Press{cell}, now); }
    ActionOutcome mark(int cell) { return game.apply(Mark{cell}, now); }
    const GameState& state() const { return game.state(); }
    std::string shown() const { return cellsPicture(state().board.shown, state().boardSize); }
    std::string hits() const { return linesPicture(state().board.hits, state().boardSize); }
    std::string blows() const { return linesPicture(state().board.blows, state().boardSize); }
};

}  // namespace

TEST_F(GameTest, BeforeTheFirstGameNoCellTakesAnActionAndNothingIsDrawn) {
    EXPECT_EQ(state().phase, Phase::NoGame);
    EXPECT_EQ(state().boardSize, 3);
    EXPECT_EQ(state().elapsedSeconds(5000.0), 0);
    for (int cell = -1; cell <= 16; ++cell) {
        EXPECT_EQ(press(cell).kind, Kind::Ignored) << cell;
        EXPECT_EQ(mark(cell).kind, Kind::Ignored) << cell;
        EXPECT_FALSE(state().takesPresses(cell)) << cell;
    }
    EXPECT_EQ(state(), GameState{}) << "an ignored action changes nothing";
    EXPECT_EQ(random.draws, 0);
}

TEST_F(GameTest, NewPuzzleDrawsHiddenThenShownCellForEachNumberInTurn) {
    // v=1: hidden cell 0, shown cell 1. v=2: hidden 0 taken, then 1; shown 0.
    // v=3: hidden 2; shown 1 taken, 0 taken, then 3. v=4: hidden 3; shown 2.
    random.addCells({0, 1, 0, 1, 0, 2, 1, 0, 3, 3, 2}, 4);
    EXPECT_EQ(start(2).kind, Kind::Started);
    EXPECT_TRUE(random.fractions.empty());
    EXPECT_EQ(random.draws, 11);
    EXPECT_EQ(cellsPicture(state().board.secret, 2), "1 2 / 3 4");
    EXPECT_EQ(shown(), "2 1 / 4 3");
    EXPECT_EQ(hits(), "0 0 | 0 0");
    EXPECT_EQ(blows(), "2 2 | 0 0");
    EXPECT_EQ(state().phase, Phase::Playing);
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_TRUE(state().takesPresses(cell));
    }
    EXPECT_FALSE(state().takesPresses(4)) << "a cell outside the board";
}

TEST_F(GameTest, SolvedFillingIsThrownAwayWhole) {
    // First filling: hidden and shown both 1 2 / 3 4, which is solved. Second: shown 2 1 / 3 4.
    random.addCells({0, 0, 1, 1, 2, 2, 3, 3}, 4);
    random.addFirstPairSwapped(2);
    start(2);
    EXPECT_TRUE(random.fractions.empty());
    EXPECT_FALSE(state().isSolved());
    EXPECT_EQ(shown(), "2 1 / 3 4");
    EXPECT_EQ(hits(), "0 2 | 1 1");
}

TEST_F(GameTest, FourByFourScriptPlacesEveryNumber) {
    random.addCells(scripts::kFourByFourReversed, 16);
    start(4);
    EXPECT_EQ(cellsPicture(state().board.secret, 4),
              "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 16");
    EXPECT_EQ(shown(), "16 15 14 13 / 12 11 10 9 / 8 7 6 5 / 4 3 2 1");
}

TEST_F(GameTest, NewPuzzleClearsMarksOfAllSixteenCellsAndAnyPendingPick) {
    random.addCells(scripts::kFourByFourReversed, 16);
    start(4);
    mark(12);
    mark(3);
    press(5);  // a pick left waiting
    ASSERT_TRUE(state().isMarked(12));
    ASSERT_TRUE(state().isPicked(5));
    startTwoByTwo();
    for (int cell = 0; cell < 16; ++cell) {
        EXPECT_FALSE(state().isMarked(cell)) << cell;
        EXPECT_FALSE(state().isPicked(cell)) << cell;
    }
    EXPECT_FALSE(state().pick);
    EXPECT_EQ(state().moveCount, 0);
}

TEST_F(GameTest, PressPicksAndPressOnTheSameCellCancels) {
    startTwoByTwo();
    mark(0);
    const ActionOutcome pick = press(0);
    EXPECT_EQ(pick.kind, Kind::Picked);
    EXPECT_EQ(pick.cell, 0);
    EXPECT_EQ(state().pick, 0);
    EXPECT_TRUE(state().isPicked(0));
    EXPECT_EQ(press(0).kind, Kind::Cancelled);
    EXPECT_FALSE(state().pick);
    EXPECT_EQ(state().moveCount, 0);
    EXPECT_EQ(shown(), "2 1 / 3 4");
    EXPECT_TRUE(state().isMarked(0)) << "cancelling keeps the mark";
}

TEST_F(GameTest, MarksAreRefusedWhileAPickWaits) {
    startThreeByThree();
    press(4);
    const GameState waiting = state();
    for (int cell : {4, 6}) {
        EXPECT_EQ(mark(cell).kind, Kind::Ignored) << cell;
    }
    EXPECT_EQ(state(), waiting) << "the pick still waits and no mark changed";
    EXPECT_EQ(press(6).kind, Kind::Exchanged);
    EXPECT_EQ(state().moveCount, 1);
}

TEST_F(GameTest, MarkToggles) {
    startThreeByThree();
    EXPECT_EQ(mark(2).kind, Kind::Marked);
    EXPECT_TRUE(state().isMarked(2));
    EXPECT_EQ(mark(2).kind, Kind::Unmarked);
    EXPECT_FALSE(state().isMarked(2));
    EXPECT_FALSE(state().pick);
}

TEST_F(GameTest, ExchangeCountsHandsBackTheOldBoardThenSwapsAndEvaluates) {
    startThreeByThree();
    mark(3);
    mark(8);
    press(3);
    const GameState before = state();
    const ActionOutcome swap = press(8);
    EXPECT_EQ(swap.kind, Kind::Exchanged);
    EXPECT_EQ(swap.other, 3);
    EXPECT_EQ(swap.cell, 8);
    EXPECT_EQ(state().moveCount, 1);
    EXPECT_EQ(swap.before, before.board) << "the old board comes with its counts";
    EXPECT_EQ(linesPicture(swap.before.hits, 3), "1 3 3 | 2 2 3");
    EXPECT_EQ(shown(), "2 1 3 / 9 5 6 / 7 8 4");
    EXPECT_FALSE(state().isMarked(3));
    EXPECT_FALSE(state().isMarked(8));
    // Row 1 (hidden 4 5 6) now shows 9 5 6; column 2 (hidden 3 6 9) shows 3 6 4.
    EXPECT_EQ(hits(), "1 2 2 | 1 2 2");
    EXPECT_EQ(blows(), "2 0 0 | 0 0 0");
    EXPECT_FALSE(swap.finished);
    EXPECT_EQ(state().phase, Phase::Playing) << "an unsolved board goes on";
}

TEST_F(GameTest, StateTableOfPlay) {
    struct Step {
        Action action;
        Kind kind;
        int pick;  // -1: none waits
        int moves;
    } steps[] = {
        {Press{0}, Kind::Picked, 0, 0},    {Press{0}, Kind::Cancelled, -1, 0},
        {Mark{1}, Kind::Marked, -1, 0},    {Press{1}, Kind::Picked, 1, 0},
        {Mark{2}, Kind::Ignored, 1, 0},    {Press{2}, Kind::Exchanged, -1, 1},
        {Press{4}, Kind::Picked, 4, 1},    {Press{5}, Kind::Exchanged, -1, 2},
        {Press{-1}, Kind::Ignored, -1, 2}, {Press{9}, Kind::Ignored, -1, 2},
        {Mark{16}, Kind::Ignored, -1, 2},
    };
    startThreeByThree();
    int i = 0;
    for (const auto& s : steps) {
        EXPECT_EQ(game.apply(s.action, now).kind, s.kind) << "step " << i;
        EXPECT_EQ(state().pick.value_or(-1), s.pick) << "step " << i;
        EXPECT_EQ(state().moveCount, s.moves) << "step " << i;
        ++i;
    }
}

// The time of a game: the start taken to whole seconds, the clock read at any moment, and
// the time the solving swap hands on, from the same two readings of seconds since midnight.
struct ClockCase : testsupport::NamedCase {
    double start;     // the time told with the new game
    double readAt;    // a reading during the game
    int shownThen;    // what the clock shows at that reading
    double solvedAt;  // the time told with the solving swap
    int finalShown;   // what the clock shows from then on
    int recorded;     // the time handed on to the results
};

class GameClock : public GameTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(GameClock, ElapsedTimeAndTheFinishedGamesTime) {
    const ClockCase& c = GetParam();
    random.addFirstPairSwapped(2);
    now = c.start;
    start(2);
    EXPECT_EQ(state().elapsedSeconds(c.readAt), c.shownThen);
    now = c.solvedAt;
    press(0);
    const ActionOutcome solved = press(1);
    ASSERT_TRUE(solved.finished);
    EXPECT_EQ(*solved.finished, (FinishedGame{2, 1, static_cast<std::int16_t>(c.recorded)}));
    EXPECT_EQ(state().phase, Phase::Solved);
    EXPECT_EQ(state().elapsedSeconds(c.solvedAt), c.finalShown);
    EXPECT_EQ(state().elapsedSeconds(c.solvedAt + 500.0), c.finalShown) << "the clock stopped";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameClock,
    testing::Values(
        ClockCase{{"HoursMinutesAndSeconds"}, 1000.0, 4725.2, 3725, 4725.4, 3725, 3725},
        // The start is held in whole seconds, so the first tick may already show a second.
        ClockCase{{"StartHalfRoundsDownToEven"}, 1000.5, 1000.7, 1, 1000.9, 1, 1},
        ClockCase{{"StartHalfRoundsUpToEven"}, 1001.5, 1001.7, 0, 1001.9, 1, 1},
        ClockCase{{"StartRoundsToTheNearest"}, 1000.6, 1001.4, 0, 1001.6, 1, 1},
        ClockCase{{"ElapsedHalfRoundsToEven"}, 1000.0, 1002.5, 2, 1075.5, 76, 76},
        // A game is never timed 0, which the results take for "no game"; the clock stops on
        // the second the results are given.
        ClockCase{{"SolvedWithinTheFirstSecond"}, 1000.0, 1000.2, 0, 1000.4, 1, 1},
        ClockCase{{"JustOverOneAndAHalfSeconds"}, 1000.0, 1000.2, 0, 1001.6, 2, 2},
        ClockCase{{"ReadAfreshAtCompletion"}, 1000.0, 1010.0, 10, 1020.0, 20, 20},
        ClockCase{{"PastMidnightGetsItsTrueTime"}, 86390.0, 86515.0, 125, 86515.0, 125, 125},
        ClockCase{{"StopsAt32767Seconds"}, 1000.0, 41000.0, 32767, 101000.0, 32767, 32767},
        ClockCase{{"ClockThatWentBackShowsZero"}, 1000.0, 990.0, 0, 995.0, 1, 1}),
    testsupport::CaseName{});

TEST_F(GameTest, SolvedGameTakesNoMoreActionsUntilTheNextNewGame) {
    startTwoByTwo();
    press(0);
    ASSERT_TRUE(press(1).finished);
    EXPECT_EQ(shown(), "1 2 / 3 4");
    const GameState solved = state();
    for (int cell = 0; cell < 4; ++cell) {
        EXPECT_EQ(press(cell).kind, Kind::Ignored) << cell;
        EXPECT_EQ(mark(cell).kind, Kind::Ignored) << cell;
    }
    EXPECT_EQ(state(), solved);
    startThreeByThree();
    EXPECT_EQ(state().phase, Phase::Playing);
    EXPECT_EQ(state().elapsedSeconds(now + 3.0), 3);
}

// A solved game stays solved while its end is shown, and is over once that has been seen.
TEST_F(GameTest, OnlyASolvedGameEndsWhenItsEndIsSeen) {
    const auto endSeen = [&] { return game.apply(EndSeen{}, now).kind; };
    EXPECT_EQ(endSeen(), Kind::Ignored) << "no game yet";
    EXPECT_EQ(state(), GameState{});
    startTwoByTwo();
    const GameState playing = state();
    EXPECT_EQ(endSeen(), Kind::Ignored) << "a game being played";
    EXPECT_EQ(state(), playing);
    press(0);
    now += 7.0;
    ASSERT_TRUE(press(1).finished);
    ASSERT_EQ(state().phase, Phase::Solved);
    now += 5.0;
    EXPECT_EQ(endSeen(), Kind::Ended);
    EXPECT_EQ(state().phase, Phase::Over);
    EXPECT_EQ(state().elapsedSeconds(now), 7) << "the final time stays";
    EXPECT_EQ(press(2).kind, Kind::Ignored);
    EXPECT_EQ(endSeen(), Kind::Ignored) << "over already";
    startThreeByThree();
    EXPECT_EQ(state().phase, Phase::Playing);
}

TEST_F(GameTest, UnsolvedExchangeDoesNotComplete) {
    startThreeByThree();
    press(4);
    EXPECT_FALSE(press(5).finished);
    EXPECT_EQ(state().phase, Phase::Playing);
    EXPECT_TRUE(state().takesPresses(4));
}

TEST_F(GameTest, MoveCountStopsAt32767) {
    startThreeByThree();
    // Exchanging 4 and 5 back and forth never solves a board whose 1 and 2 are exchanged.
    for (int move = 0; move < 32766; ++move) {
        press(4);
        press(5);
    }
    ASSERT_EQ(state().moveCount, 32766);
    press(4);
    press(5);
    EXPECT_EQ(state().moveCount, 32767);
    press(4);
    EXPECT_EQ(press(5).kind, Kind::Exchanged) << "the swap is still made";
    EXPECT_EQ(state().moveCount, 32767);
}

TEST_F(GameTest, NewGameDuringAGameStartsAFreshOneWithoutAResult) {
    startThreeByThree();
    press(4);
    press(5);
    press(7);
    const ActionOutcome started = [&] {
        random.addFirstPairSwapped(2);
        return start(2);
    }();
    EXPECT_EQ(started.kind, Kind::Started);
    EXPECT_FALSE(started.finished);
    EXPECT_EQ(state().boardSize, 2);
    EXPECT_EQ(state().moveCount, 0);
    EXPECT_FALSE(state().pick);
    EXPECT_EQ(state().phase, Phase::Playing);
}

// Pauses: the time played leaves them out, and a paused board takes nothing but the press
// that resumes it.
struct PauseStep {
    double at;
    Action action;
    Kind kind;
    int shownAfter;  // the clock at `at`, once the action is applied
};
struct PauseCase : testsupport::NamedCase {
    std::vector<PauseStep> steps;
    double solvedAt;  // the solving swap, 0 for a game left unsolved
    int recorded;
};

class GamePause : public GameTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(GamePause, TimePlayedLeavesOutThePauses) {
    const PauseCase& c = GetParam();
    now = 1000.0;
    startTwoByTwo();
    int i = 0;
    for (const PauseStep& s : c.steps) {
        EXPECT_EQ(game.apply(s.action, s.at).kind, s.kind) << "step " << i;
        EXPECT_EQ(state().elapsedSeconds(s.at), s.shownAfter) << "step " << i;
        if (state().isPaused()) {
            EXPECT_EQ(state().elapsedSeconds(s.at + 600.0), s.shownAfter)
                << "step " << i << ": a paused clock stands still";
        }
        ++i;
    }
    if (c.solvedAt > 0) {
        game.apply(Press{0}, c.solvedAt);
        const ActionOutcome solved = game.apply(Press{1}, c.solvedAt);
        ASSERT_TRUE(solved.finished);
        EXPECT_EQ(solved.finished->elapsedSeconds, c.recorded);
        EXPECT_EQ(state().elapsedSeconds(c.solvedAt + 50.0), c.recorded);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GamePause,
    testing::Values(
        PauseCase{{"OnePauseIsLeftOut"},
                  {{1010.0, Pause{}, Kind::Paused, 10}, {1100.0, Resume{}, Kind::Resumed, 10}},
                  1105.0,
                  15},
        PauseCase{{"PausesAddUp"},
                  {{1003.0, Pause{}, Kind::Paused, 3},
                   {1020.0, Resume{}, Kind::Resumed, 3},
                   {1025.0, Pause{}, Kind::Paused, 8},
                   {1060.0, Resume{}, Kind::Resumed, 8}},
                  1062.0,
                  10},
        PauseCase{{"FractionsOfPausesCount"},
                  {{1002.4, Pause{}, Kind::Paused, 2}, {1004.0, Resume{}, Kind::Resumed, 2}},
                  1004.2,
                  3},
        PauseCase{{"PressOnTheBoardResumes"},
                  {{1005.0, Pause{}, Kind::Paused, 5}, {1030.0, Press{3}, Kind::Resumed, 5}},
                  1031.0,
                  6},
        PauseCase{{"SecondPauseAndLoneResumeAreIgnored"},
                  {{1004.0, Resume{}, Kind::Ignored, 4},
                   {1005.0, Pause{}, Kind::Paused, 5},
                   {1006.0, Pause{}, Kind::Ignored, 5},
                   {1040.0, Resume{}, Kind::Resumed, 5}},
                  1041.0,
                  6},
        PauseCase{{"PausedBoardTakesNoMarkAndNoPressOffIt"},
                  {{1005.0, Pause{}, Kind::Paused, 5},
                   {1006.0, Mark{0}, Kind::Ignored, 5},
                   {1007.0, Press{4}, Kind::Ignored, 5},
                   {1008.0, Press{-1}, Kind::Ignored, 5}},
                  0,
                  0}),
    testsupport::CaseName{});

TEST_F(GameTest, PauseKeepsTheBoardAndThePickAndANewGameEndsIt) {
    startTwoByTwo();
    press(2);
    const Board board = state().board;
    EXPECT_EQ(game.apply(Pause{}, now).kind, Kind::Paused);
    EXPECT_FALSE(state().takesPresses(0));
    EXPECT_EQ(game.apply(Resume{}, now).kind, Kind::Resumed);
    EXPECT_EQ(state().board, board);
    EXPECT_EQ(state().pick, 2) << "the pick waits on";
    game.apply(Pause{}, now + 5.0);
    startThreeByThree();
    EXPECT_FALSE(state().isPaused());
    EXPECT_EQ(state().elapsedSeconds(now + 3.0), 3) << "a new game has no pauses behind it";
}

TEST_F(GameTest, NoPauseWithoutAGameBeingPlayed) {
    EXPECT_EQ(game.apply(Pause{}, now).kind, Kind::Ignored);
    startTwoByTwo();
    press(0);
    ASSERT_TRUE(press(1).finished);
    EXPECT_EQ(game.apply(Pause{}, now).kind, Kind::Ignored);
    EXPECT_FALSE(state().isPaused());
}

// The clock's next change, which the window waits for instead of reading the clock in between.
struct ChangeCase : testsupport::NamedCase {
    double readAt;
    std::optional<double> wait;
};

class GameNextChange : public GameTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(GameNextChange, IsWhenTheShownSecondChanges) {
    const ChangeCase& c = GetParam();
    now = 1000.0;
    startTwoByTwo();
    game.apply(Pause{}, 1010.0);
    game.apply(Resume{}, 1020.0);  // ten seconds left out from here on
    const auto wait = state().secondsToNextChange(c.readAt);
    ASSERT_EQ(wait.has_value(), c.wait.has_value());
    if (wait) {
        EXPECT_NEAR(*wait, *c.wait, 1e-9);
        const double changed = c.readAt + *wait + 1e-6;
        EXPECT_NE(state().elapsedSeconds(changed), state().elapsedSeconds(c.readAt));
        EXPECT_EQ(state().elapsedSeconds(changed - 2e-6), state().elapsedSeconds(c.readAt))
            << "no change before";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameNextChange,
                         testing::Values(ChangeCase{{"OnTheSecond"}, 1030.0, 0.5},
                                         ChangeCase{{"JustBeforeTheMiddle"}, 1030.4, 0.1},
                                         ChangeCase{{"JustAfterTheMiddle"}, 1030.6, 0.9},
                                         ChangeCase{{"ClockWentBack"}, 1005.0, 5.5},
                                         ChangeCase{{"AtTheLimit"}, 1020.0 + 32767.0, {}}),
                         testsupport::CaseName{});

TEST_F(GameTest, NoChangeToWaitForWhileTheClockStandsStill) {
    EXPECT_FALSE(state().secondsToNextChange(now)) << "no game";
    startTwoByTwo();
    game.apply(Pause{}, now + 3.0);
    EXPECT_FALSE(state().secondsToNextChange(now + 4.0)) << "paused";
    game.apply(Resume{}, now + 4.0);
    press(0);
    ASSERT_TRUE(press(1).finished);
    EXPECT_FALSE(state().secondsToNextChange(now + 5.0)) << "solved";
}
