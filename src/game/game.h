// SPDX-License-Identifier: MIT
// The rules of one game as a value and the player's actions on it: a new game, a press on a
// cell (pick, cancel or exchange), a mark, a pause and its end, the end of a solved game seen.
// Applying an action changes only the state and says what happened. The caller tells the time; the
// rules read no clock of their own.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "game/board.h"
#include "game/finishedgame.h"

namespace pylko {

class RandomSource;

// Where a game stands: none yet (the start of the program), being played, solved while its
// end (the message and the results) is shown, or over and waiting for the next new game.
// A solved game takes no presses; its pieces still look as they did while it was played.
enum class Phase { NoGame, Playing, Solved, Over };

struct GameState {
    static constexpr int kCells = Board::kMaxCells;
    static constexpr std::int16_t kMaxCount = 32767;  // the 16-bit limit of times and moves

    Board board;
    std::int16_t boardSize = 3;        // N of the N x N board: 2, 3 or 4
    std::int16_t moveCount = 0;        // swaps made in the current game
    std::optional<std::int16_t> pick;  // the cell that waits for its partner
    std::array<bool, kCells> marks{};  // the player's reminders, by cell
    Phase phase = Phase::NoGame;
    std::int32_t startTime = 0;     // the start of the game, whole seconds since midnight
    std::int16_t finalSeconds = 0;  // Solved, Over: the time the clock read at the solving swap
    // A game being played may be paused: its time stands still and its cells take nothing
    // but the press that resumes it.
    bool paused = false;
    double pausedAt = 0;       // paused: when the pause began, seconds since midnight
    double pausedSeconds = 0;  // the game's earlier pauses, which its time leaves out

    int cellCount() const { return boardSize * boardSize; }
    bool isPicked(int cell) const { return pick == cell; }
    bool isMarked(int cell) const { return marks[cell]; }
    bool isSolved() const { return board.isSolved(boardSize); }
    // True for the cells of a game being played: they take presses and marks.
    bool takesPresses(int cell) const {
        return phase == Phase::Playing && !paused && cell >= 0 && cell < cellCount();
    }
    bool isPaused() const { return phase == Phase::Playing && paused; }
    // The time of the game at `now` (seconds since midnight) in whole seconds, as the clock
    // shows it: 0 before the first game, the final time once solved. The time played: the
    // pauses are left out, and a paused game's time stays where the pause began.
    std::int16_t elapsedSeconds(double now) const;
    // How long after `now` elapsedSeconds() next changes, in seconds (at most one); none while
    // the clock stands still (no game, a solved or a paused one, the 16-bit limit reached).
    std::optional<double> secondsToNextChange(double now) const;

    friend bool operator==(const GameState&, const GameState&) = default;
};

// The player's actions.
struct NewGame {
    std::int16_t boardSize;  // 2, 3 or 4
};
struct Press {  // the left button, Space or Enter on a piece
    int cell;
};
struct Mark {  // the right or middle button, the menu key or Shift+F10
    int cell;
};
struct Pause {};    // P or the Pause key while a game is played
struct Resume {};   // the same keys again; a press on the board resumes as well
struct EndSeen {};  // the end of a solved game shown: its message and the results closed
using Action = std::variant<NewGame, Press, Mark, Pause, Resume, EndSeen>;

// What an action did.
struct ActionOutcome {
    enum class Kind {
        Ignored,    // no game takes the cell, a mark asked for while a pick waits, a pause
                    // with no game played or already paused, a resume of a game not paused,
                    // the end seen of a game not solved
        Started,    // a new game
        Picked,     // the cell waits for its partner
        Cancelled,  // the waiting cell was pressed again
        Marked,
        Unmarked,
        Exchanged,  // `other` (picked first) and `cell` changed places
        Paused,
        Resumed,  // by a Resume, or by a press on a cell of the paused game
        Ended,    // a solved game is over
    };
    Kind kind = Kind::Ignored;
    int cell = -1;                         // the cell acted on
    int other = -1;                        // Exchanged: the cell picked first
    Board before;                          // Exchanged: the board as it stood before the swap
    std::optional<FinishedGame> finished;  // Exchanged: the swap solved the board
};

class Game {
public:
    explicit Game(RandomSource& random) : random_(random) {}

    ActionOutcome apply(const Action& action, double now);
    const GameState& state() const { return state_; }

private:
    // The steps of the rules, by their names.
    void newPuzzle(double now);
    void evaluateBoard();
    std::optional<FinishedGame> checkCompletion(double now);

    ActionOutcome start(const NewGame& action, double now);
    ActionOutcome press(const Press& action, double now);
    ActionOutcome mark(const Mark& action);
    ActionOutcome pause(double now);
    ActionOutcome resume(double now);
    ActionOutcome endSeen();
    ActionOutcome exchange(int first, int second, double now);
    int draw();
    void fillBoard();

    RandomSource& random_;
    GameState state_;
};

}  // namespace pylko
