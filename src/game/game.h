// Game play on the board: new puzzles, picking and exchanging pieces, marks, the clock,
// and the completion of a game. Everything it shows goes through a GameView.
#pragma once

#include <array>
#include <cstdint>

#include "app/module1.h"
#include "game/board.h"

class GameClock;
class GameView;
class RandomSource;

enum class MouseButton { Left, Right, Middle };

class Game {
public:
    static constexpr int kPieces = Board::kMaxCells;
    static constexpr int kTickMilliseconds = 200;
    static constexpr std::int16_t kMaxCount = 32767;  // the 16-bit limit of times and moves

    Game(Module1& module, GameView& view, RandomSource& random, GameClock& clock);

    // The window's start-up: clock stopped, every piece disabled, a 3x3 layout, no puzzle.
    void Load();

    // Event handlers.
    void SizeClick(std::int16_t boardSize);  // the size buttons
    void MouseDown(int piece, MouseButton button);
    void TimerTick();

    // Procedures.
    void NewPuzzle();
    void EvaluateBoard();
    bool IsSolved() const { return board_.IsSolved(module_.boardSize); }
    void CheckCompletion();

    const Board& board() const { return board_; }
    bool selecting() const { return selecting_ == 1; }
    std::int16_t firstPick() const { return firstPick_; }
    bool IsMarked(int piece) const { return marked_[piece]; }

private:
    int cellCount() const { return module_.boardSize * module_.boardSize; }
    int Draw();
    void FillBoard();
    void Exchange();
    void SetMarked(int piece, bool marked);
    void SetEnabled(int piece, bool enabled);
    void ShowPiece(int piece);
    std::int16_t SecondsSinceStart();

    Module1& module_;
    GameView& view_;
    RandomSource& random_;
    GameClock& clock_;

    Board board_;
    std::int16_t selecting_ = 0;  // 1 while a first piece waits for its partner
    std::int16_t firstPick_ = 0;
    std::int16_t secondPick_ = 0;
    std::int32_t startTime_ = 0;  // the start of the game, whole seconds since midnight
    std::array<bool, kPieces> marked_{};
    std::array<bool, kPieces> enabled_{};
};
