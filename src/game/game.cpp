// SPDX-License-Identifier: MIT
#include "game/game.h"

#include <algorithm>
#include <cmath>

#include "game/randomsource.h"

namespace {

// Clock values become whole seconds by rounding to the nearest, halves to even.
double roundHalfEven(double value) {
    return std::nearbyint(value);
}

Outcome outcomeOf(Outcome::Kind kind, int cell) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.cell = cell;
    return outcome;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// g++ deduces the lambdas' types by itself; clang 14, which builds the fuzzer, needs the guide.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The time since the start of the game, held between 0 and 32767 seconds so that the clock
// and the results always get a sensible, positive 16-bit time.
std::int16_t GameState::elapsedSeconds(double now) const {
    switch (phase) {
        case Phase::NoGame:
            return 0;
        case Phase::Solved:
            return finalSeconds;
        case Phase::Playing:
            break;
    }
    const double e = roundHalfEven(now - startTime);
    return static_cast<std::int16_t>(std::clamp(e, 0.0, static_cast<double>(kMaxCount)));
}

Outcome Game::apply(const Action& action, double now) {
    return std::visit(Overloaded{[&](const NewGame& a) { return start(a, now); },
                                 [&](const Press& a) { return press(a, now); },
                                 [&](const Mark& a) { return mark(a); }},
                      action);
}

Outcome Game::start(const NewGame& action, double now) {
    state_.boardSize = action.boardSize;
    newPuzzle(now);
    return outcomeOf(Outcome::Kind::Started, -1);
}

void Game::newPuzzle(double now) {
    state_.marks.fill(false);
    do {
        fillBoard();
        evaluateBoard();
    } while (state_.isSolved());
    state_.moveCount = 0;
    state_.pick.reset();
    state_.phase = Phase::Playing;
    state_.startTime = static_cast<std::int32_t>(roundHalfEven(now));
}

// The numbers 1..N*N in turn: first its hidden cell, then its shown cell, each drawn until a
// free cell comes up. The order of the draws is part of the game: a scripted source replays it.
void Game::fillBoard() {
    Board& board = state_.board;
    const int cells = state_.cellCount();
    std::fill_n(board.secret.begin(), cells, 0);
    std::fill_n(board.shown.begin(), cells, 0);
    for (std::int16_t v = 1; v <= cells; ++v) {
        int r;
        do {
            r = draw();
        } while (board.secret[r] != 0);
        board.secret[r] = v;
        do {
            r = draw();
        } while (board.shown[r] != 0);
        board.shown[r] = v;
    }
}

int Game::draw() {
    const int cells = state_.cellCount();
    const int r = static_cast<int>(std::floor(random_.nextFraction() * cells));
    return std::clamp(r, 0, cells - 1);
}

void Game::evaluateBoard() {
    for (int line = 0; line < 2 * state_.boardSize; ++line) {
        state_.board.countLine(state_.boardSize, line);
    }
}

Outcome Game::press(const Press& action, double now) {
    const int cell = action.cell;
    Outcome outcome = outcomeOf(Outcome::Kind::Ignored, cell);
    if (!state_.takesPresses(cell)) {
        return outcome;
    }
    if (!state_.pick) {
        state_.pick = static_cast<std::int16_t>(cell);
        outcome.kind = Outcome::Kind::Picked;
        return outcome;
    }
    const int first = *state_.pick;
    state_.pick.reset();
    if (cell == first) {
        outcome.kind = Outcome::Kind::Cancelled;
        return outcome;
    }
    return exchange(first, cell, now);
}

// A mark is a reminder that a pick would make no sense of: while a pick waits it is refused.
Outcome Game::mark(const Mark& action) {
    const int cell = action.cell;
    Outcome outcome = outcomeOf(Outcome::Kind::Ignored, cell);
    if (!state_.takesPresses(cell) || state_.pick) {
        return outcome;
    }
    bool& marked = state_.marks[cell];
    marked = !marked;
    outcome.kind = marked ? Outcome::Kind::Marked : Outcome::Kind::Unmarked;
    return outcome;
}

Outcome Game::exchange(int first, int second, double now) {
    Outcome outcome = outcomeOf(Outcome::Kind::Exchanged, second);
    outcome.other = first;
    if (state_.moveCount < GameState::kMaxCount) {
        ++state_.moveCount;
    }
    outcome.before = state_.board;
    std::swap(state_.board.shown[first], state_.board.shown[second]);
    state_.marks[first] = false;
    state_.marks[second] = false;
    evaluateBoard();
    outcome.finished = checkCompletion(now);
    return outcome;
}

// The clock stops on the final time, and the cells take no more presses until the next new
// game. A game solved within its first second still took some time: it counts as one second,
// never as the 0 that means "no game" to the results, and the clock stops on that same second
// so that it never disagrees with the time the results hold.
std::optional<FinishedGame> Game::checkCompletion(double now) {
    if (!state_.isSolved()) {
        return std::nullopt;
    }
    state_.finalSeconds = std::max<std::int16_t>(state_.elapsedSeconds(now), 1);
    state_.phase = Phase::Solved;
    return FinishedGame{state_.boardSize, state_.moveCount, state_.finalSeconds};
}
