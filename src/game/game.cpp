#include "game/game.h"

#include <algorithm>
#include <cmath>

#include "game/gameclock.h"
#include "game/randomsource.h"
#include "game/texts.h"

namespace {

// Clock values become whole seconds by rounding to the nearest, halves to even.
double roundHalfEven(double value) {
    return std::nearbyint(value);
}

}  // namespace

Game::Game(RandomSource& random, GameClock& clock) : random_(random), clock_(clock) {}

void Game::load() {
    clockRunning_ = false;
    enabled_.fill(false);
    boardSize_ = 3;
}

void Game::sizeClick(std::int16_t boardSize) {
    boardSize_ = boardSize;
    newPuzzle();
}

void Game::newPuzzle() {
    marked_.fill(false);
    std::fill_n(enabled_.begin(), cellCount(), true);
    do {
        fillBoard();
        evaluateBoard();
    } while (isSolved());
    hasPuzzle_ = true;
    moveCount_ = 0;
    selecting_ = false;
    clockRunning_ = true;
    startTime_ = static_cast<std::int32_t>(roundHalfEven(clock_.secondsSinceMidnight()));
}

// The numbers 1..N*N in turn: first its hidden cell, then its shown cell, each drawn until a
// free cell comes up. The order of the draws is part of the game: a scripted source replays it.
void Game::fillBoard() {
    const int cells = cellCount();
    std::fill_n(board_.secret.begin(), cells, 0);
    std::fill_n(board_.shown.begin(), cells, 0);
    for (std::int16_t v = 1; v <= cells; ++v) {
        int r;
        do {
            r = draw();
        } while (board_.secret[r] != 0);
        board_.secret[r] = v;
        do {
            r = draw();
        } while (board_.shown[r] != 0);
        board_.shown[r] = v;
    }
}

int Game::draw() {
    const int cells = cellCount();
    const int r = static_cast<int>(std::floor(random_.nextFraction() * cells));
    return std::clamp(r, 0, cells - 1);
}

void Game::evaluateBoard() {
    for (int line = 0; line < 2 * boardSize_; ++line) {
        board_.countLine(boardSize_, line);
    }
}

MoveOutcome Game::mouseDown(int piece, MouseButton button) {
    MoveOutcome outcome;
    outcome.piece = piece;
    if (piece < 0 || piece >= kPieces || !enabled_[piece]) {
        return outcome;
    }
    if (!selecting_) {
        if (button == MouseButton::Left) {
            selecting_ = true;
            firstPick_ = static_cast<std::int16_t>(piece);
            outcome.kind = MoveOutcome::Kind::Picked;
        } else {
            marked_[piece] = !marked_[piece];
            outcome.kind = marked_[piece] ? MoveOutcome::Kind::Marked : MoveOutcome::Kind::Unmarked;
        }
        return outcome;
    }
    if (button != MouseButton::Left) {
        return outcome;
    }
    selecting_ = false;
    if (piece == firstPick_) {
        outcome.kind = MoveOutcome::Kind::Cancelled;
        return outcome;
    }
    return exchange(firstPick_, piece);
}

MoveOutcome Game::exchange(int first, int second) {
    MoveOutcome outcome;
    outcome.kind = MoveOutcome::Kind::Exchanged;
    outcome.piece = second;
    outcome.other = first;
    if (moveCount_ < kMaxCount) {
        ++moveCount_;
    }
    outcome.before = board_;
    std::swap(board_.shown[first], board_.shown[second]);
    marked_[first] = false;
    marked_[second] = false;
    evaluateBoard();
    outcome.finished = checkCompletion();
    return outcome;
}

bool Game::timerTick() {
    const std::int16_t seconds = secondsSinceStart();
    const bool changed = seconds != shownSeconds_;
    shownSeconds_ = seconds;
    return changed;
}

// The clock stops on the final time, and the pieces take no more presses until the next size
// button. A game solved within its first second still took some time: it counts as one second,
// never as the 0 that means "no game" to the results.
std::optional<FinishedGame> Game::checkCompletion() {
    if (!isSolved()) {
        return std::nullopt;
    }
    clockRunning_ = false;
    timerTick();
    std::fill_n(enabled_.begin(), cellCount(), false);
    return FinishedGame{boardSize_, moveCount_, std::max<std::int16_t>(shownSeconds_, 1)};
}

// The time since the start of the game, held between 0 and 32767 seconds so that the clock
// text and the results always get a sensible, positive 16-bit time.
std::int16_t Game::secondsSinceStart() {
    const double e = roundHalfEven(clock_.secondsSinceMidnight() - startTime_);
    return static_cast<std::int16_t>(std::clamp(e, 0.0, static_cast<double>(kMaxCount)));
}

std::string Game::pieceText(int piece) const {
    return isPicked(piece) ? std::string() : pieceCaption(board_.shown[piece], boardSize_);
}

std::string Game::clockCaption() const {
    const long s = shownSeconds_ % 60;
    const long q = shownSeconds_ / 60;
    return clockText(q / 60, q % 60, s);
}
