// Game play on the board: new puzzles, picking and exchanging pieces, marks, the clock, and
// the completion of a game. The game is the model of the main window: its handlers change
// its state and say what happened; the window draws what the state says.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/board.h"
#include "game/finishedgame.h"

class GameClock;
class RandomSource;

enum class MouseButton { Left, Right, Middle };

// What a press on a piece did.
struct MoveOutcome {
    enum class Kind {
        Ignored,    // a disabled piece, or a mark asked for while a pick waits
        Picked,     // the piece waits for its partner
        Cancelled,  // the waiting piece was pressed again
        Marked,
        Unmarked,
        Exchanged,  // `other` (picked first) and `piece` changed places
    };
    Kind kind = Kind::Ignored;
    int piece = -1;                        // the piece pressed
    int other = -1;                        // Exchanged: the piece picked first
    Board before;                          // Exchanged: the board as it stood before the swap
    std::optional<FinishedGame> finished;  // Exchanged: the swap completed the game
};

class Game {
public:
    static constexpr int kPieces = Board::kMaxCells;
    static constexpr int kTickMilliseconds = 200;
    static constexpr std::int16_t kMaxCount = 32767;  // the 16-bit limit of times and moves

    Game(RandomSource& random, GameClock& clock);

    // The program's start-up: clock stopped, every piece disabled, a 3x3 board, no puzzle.
    void load();

    // Event handlers.
    void sizeClick(std::int16_t boardSize);  // the size buttons: a new puzzle of that size
    MoveOutcome mouseDown(int piece, MouseButton button);
    // Reads the clock; true when the time shown has changed.
    bool timerTick();

    // Procedures.
    void newPuzzle();
    void evaluateBoard();
    bool isSolved() const { return board_.isSolved(boardSize_); }
    std::optional<FinishedGame> checkCompletion();

    // The state.
    const Board& board() const { return board_; }
    std::int16_t boardSize() const { return boardSize_; }
    std::int16_t moveCount() const { return moveCount_; }
    int cellCount() const { return boardSize_ * boardSize_; }
    bool hasPuzzle() const { return hasPuzzle_; }  // false until the first size button
    bool selecting() const { return selecting_; }
    std::int16_t firstPick() const { return firstPick_; }
    bool isPicked(int piece) const { return selecting_ && firstPick_ == piece; }
    bool isMarked(int piece) const { return marked_[piece]; }
    bool isEnabled(int piece) const { return enabled_[piece]; }
    bool clockRunning() const { return clockRunning_; }
    std::int16_t shownSeconds() const { return shownSeconds_; }

    // The texts the state shows as: a piece's caption (blank while it waits for its
    // partner) and the clock.
    std::string pieceText(int piece) const;
    std::string clockCaption() const;

private:
    int draw();
    void fillBoard();
    MoveOutcome exchange(int first, int second);
    std::int16_t secondsSinceStart();

    RandomSource& random_;
    GameClock& clock_;

    Board board_;
    std::int16_t boardSize_ = 3;  // N of the N x N board: 2, 3 or 4
    std::int16_t moveCount_ = 0;  // swaps made in the current game
    bool hasPuzzle_ = false;
    bool selecting_ = false;  // a first piece waits for its partner
    std::int16_t firstPick_ = 0;
    std::array<bool, kPieces> marked_{};
    std::array<bool, kPieces> enabled_{};
    bool clockRunning_ = false;
    std::int32_t startTime_ = 0;     // the start of the game, whole seconds since midnight
    std::int16_t shownSeconds_ = 0;  // the time of the game as the clock last read it
};
