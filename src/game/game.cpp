// SPDX-License-Identifier: MIT
#include "game/game.h"

#include <algorithm>
#include <cmath>

#include "game/randomsource.h"

namespace pylko {

namespace {

// Clock values become whole seconds by rounding to the nearest, halves to even.
double roundHalfEven(double value) {
    return std::nearbyint(value);
}

ActionOutcome outcomeOf(ActionOutcome::Kind kind, int cell) {
    ActionOutcome outcome;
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
        case Phase::Over:
            return finalSeconds;
        case Phase::Playing:
            break;
    }
    const double played = (paused ? pausedAt : now) - startTime - pausedSeconds;
    const double e = roundHalfEven(played);
    return static_cast<std::int16_t>(std::clamp(e, 0.0, static_cast<double>(kMaxCount)));
}

// The time is rounded to the nearest second, so it changes as the time played passes the
// middle of a second. Exactly on the middle it rounds to even, which may keep it one more
// instant: a caller that waits until just after the moment sees the change.
std::optional<double> GameState::secondsToNextChange(double now) const {
    if (phase != Phase::Playing || paused || elapsedSeconds(now) == kMaxCount) {
        return std::nullopt;
    }
    const double played = now - startTime - pausedSeconds;
    if (played < 0) {
        return 0.5 - played;  // a clock that went back: 0 is shown until the time comes back
    }
    return std::floor(played + 0.5) + 0.5 - played;
}

ActionOutcome Game::apply(const Action& action, double now) {
    return std::visit(
        Overloaded{[&](const NewGame& a) { return start(a, now); },
                   [&](const Press& a) { return press(a, now); },
                   [&](const Mark& a) { return mark(a); }, [&](const Pause&) { return pause(now); },
                   [&](const Resume&) { return resume(now); },
                   [&](const EndSeen&) { return endSeen(); }},
        action);
}

ActionOutcome Game::start(const NewGame& action, double now) {
    state_.boardSize = action.boardSize;
    newPuzzle(now);
    return outcomeOf(ActionOutcome::Kind::Started, -1);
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
    state_.paused = false;
    state_.pausedAt = 0;
    state_.pausedSeconds = 0;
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

ActionOutcome Game::press(const Press& action, double now) {
    const int cell = action.cell;
    ActionOutcome outcome = outcomeOf(ActionOutcome::Kind::Ignored, cell);
    // The covered board cannot be played: a press anywhere on it ends the pause, and only that.
    if (state_.isPaused() && cell >= 0 && cell < state_.cellCount()) {
        return resume(now);
    }
    if (!state_.takesPresses(cell)) {
        return outcome;
    }
    if (!state_.pick) {
        state_.pick = static_cast<std::int16_t>(cell);
        outcome.kind = ActionOutcome::Kind::Picked;
        return outcome;
    }
    const int first = *state_.pick;
    state_.pick.reset();
    if (cell == first) {
        outcome.kind = ActionOutcome::Kind::Cancelled;
        return outcome;
    }
    return exchange(first, cell, now);
}

// A mark is a reminder that a pick would make no sense of: while a pick waits it is refused.
ActionOutcome Game::mark(const Mark& action) {
    const int cell = action.cell;
    ActionOutcome outcome = outcomeOf(ActionOutcome::Kind::Ignored, cell);
    if (!state_.takesPresses(cell) || state_.pick) {
        return outcome;
    }
    bool& marked = state_.marks[cell];
    marked = !marked;
    outcome.kind = marked ? ActionOutcome::Kind::Marked : ActionOutcome::Kind::Unmarked;
    return outcome;
}

// A pick that waits still waits after the pause: the player comes back to the board as it was.
ActionOutcome Game::pause(double now) {
    if (state_.phase != Phase::Playing || state_.paused) {
        return outcomeOf(ActionOutcome::Kind::Ignored, -1);
    }
    state_.paused = true;
    state_.pausedAt = now;
    return outcomeOf(ActionOutcome::Kind::Paused, -1);
}

ActionOutcome Game::resume(double now) {
    if (!state_.isPaused()) {
        return outcomeOf(ActionOutcome::Kind::Ignored, -1);
    }
    state_.paused = false;
    state_.pausedSeconds += std::max(0.0, now - state_.pausedAt);
    return outcomeOf(ActionOutcome::Kind::Resumed, -1);
}

ActionOutcome Game::endSeen() {
    if (state_.phase != Phase::Solved) {
        return outcomeOf(ActionOutcome::Kind::Ignored, -1);
    }
    state_.phase = Phase::Over;
    return outcomeOf(ActionOutcome::Kind::Ended, -1);
}

ActionOutcome Game::exchange(int first, int second, double now) {
    ActionOutcome outcome = outcomeOf(ActionOutcome::Kind::Exchanged, second);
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
// game; the game is over once its end has been seen. A game solved within its first second still
// took some time: it counts as one second, never as the 0 that means "no game" to the results, and
// the clock stops on that same second so that it never disagrees with the time the results hold.
std::optional<FinishedGame> Game::checkCompletion(double now) {
    if (!state_.isSolved()) {
        return std::nullopt;
    }
    state_.finalSeconds = std::max<std::int16_t>(state_.elapsedSeconds(now), 1);
    state_.phase = Phase::Solved;
    return FinishedGame{state_.boardSize, state_.moveCount, state_.finalSeconds};
}

}  // namespace pylko
