#include "game/game.h"

#include <algorithm>
#include <cmath>

#include "game/gameclock.h"
#include "game/gameview.h"
#include "game/randomsource.h"
#include "game/texts.h"

namespace {

// Clock values become whole seconds by rounding to the nearest, halves to even.
double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

}  // namespace

Game::Game(Module1& module, GameView& view, RandomSource& random, GameClock& clock)
    : module_(module), view_(view), random_(random), clock_(clock) {}

void Game::Load() {
    view_.SetTimerInterval(0);
    for (int piece = 0; piece < kPieces; ++piece) {
        SetEnabled(piece, false);
    }
    module_.boardSize = 3;
    view_.LayoutPieces();
    view_.LayoutCountLabels();
}

void Game::SizeClick(std::int16_t boardSize) {
    module_.boardSize = boardSize;
    view_.LayoutPieces();
    view_.LayoutCountLabels();
    NewPuzzle();
}

void Game::NewPuzzle() {
    view_.ResetHistory();
    for (int piece = 0; piece < kPieces; ++piece) {
        SetMarked(piece, false);
    }
    for (int piece = 0; piece < cellCount(); ++piece) {
        SetEnabled(piece, true);
    }
    do {
        FillBoard();
        EvaluateBoard();
    } while (IsSolved());
    module_.moveCount = 0;
    selecting_ = 0;
    view_.SetTimerInterval(kTickMilliseconds);
    startTime_ = static_cast<std::int32_t>(RoundHalfEven(clock_.SecondsSinceMidnight()));
}

// The numbers 1..N*N in turn: first its hidden cell, then its shown cell, each drawn until a
// free cell comes up. The order of the draws is part of the game: a scripted source replays it.
void Game::FillBoard() {
    const int cells = cellCount();
    std::fill_n(board_.secret.begin(), cells, 0);
    std::fill_n(board_.shown.begin(), cells, 0);
    for (std::int16_t v = 1; v <= cells; ++v) {
        int r;
        do {
            r = Draw();
        } while (board_.secret[r] != 0);
        board_.secret[r] = v;
        do {
            r = Draw();
        } while (board_.shown[r] != 0);
        board_.shown[r] = v;
        view_.SetPieceCaption(r, PieceCaption(v, module_.boardSize));
    }
}

int Game::Draw() {
    const int cells = cellCount();
    const int r = static_cast<int>(std::floor(random_.NextFraction() * cells));
    return std::clamp(r, 0, cells - 1);
}

void Game::EvaluateBoard() {
    const int n = module_.boardSize;
    for (int line = 0; line < 2 * n; ++line) {
        board_.hits[line] = 0;
        board_.blows[line] = 0;
    }
    for (int line = 0; line < 2 * n; ++line) {
        board_.CountLine(n, line);
        view_.SetHitCaption(line, NumberText(board_.hits[line]));
        view_.SetBlowCaption(line, NumberText(board_.blows[line]));
    }
}

void Game::MouseDown(int piece, MouseButton button) {
    if (piece < 0 || piece >= kPieces || !enabled_[piece]) {
        return;
    }
    if (selecting_ == 0) {
        if (button == MouseButton::Left) {
            selecting_ = 1;
            firstPick_ = static_cast<std::int16_t>(piece);
            view_.SetPieceCaption(piece, "");
        } else {
            SetMarked(piece, !marked_[piece]);
        }
        return;
    }
    if (button != MouseButton::Left) {
        return;
    }
    selecting_ = 0;
    secondPick_ = static_cast<std::int16_t>(piece);
    if (secondPick_ == firstPick_) {
        ShowPiece(piece);
        return;
    }
    Exchange();
}

void Game::Exchange() {
    if (module_.moveCount < kMaxCount) {
        ++module_.moveCount;
    }
    view_.RecordHistory();
    std::swap(board_.shown[firstPick_], board_.shown[secondPick_]);
    ShowPiece(firstPick_);
    SetMarked(firstPick_, false);
    ShowPiece(secondPick_);
    SetMarked(secondPick_, false);
    EvaluateBoard();
    CheckCompletion();
}

void Game::TimerTick() {
    const std::int16_t e = SecondsSinceStart();
    const long s = e % 60;
    const long q = e / 60;
    view_.SetClockCaption(ClockText(q / 60, q % 60, s));
}

void Game::CheckCompletion() {
    if (!IsSolved()) {
        return;
    }
    view_.SetTimerInterval(0);
    TimerTick();
    module_.elapsedSeconds = SecondsSinceStart();
    view_.ShowCompletionMessage();
    view_.ShowResults();
    module_.elapsedSeconds = 0;
    for (int piece = 0; piece < cellCount(); ++piece) {
        SetEnabled(piece, false);
    }
}

// The time since the start of the game, held between 0 and 32767 seconds so that the clock
// text and the results always get a sensible, positive 16-bit time.
std::int16_t Game::SecondsSinceStart() {
    const double e = RoundHalfEven(clock_.SecondsSinceMidnight() - startTime_);
    return static_cast<std::int16_t>(std::clamp(e, 0.0, static_cast<double>(kMaxCount)));
}

void Game::ShowPiece(int piece) {
    view_.SetPieceCaption(piece, PieceCaption(board_.shown[piece], module_.boardSize));
}

void Game::SetMarked(int piece, bool marked) {
    marked_[piece] = marked;
    view_.SetPieceMarked(piece, marked);
}

void Game::SetEnabled(int piece, bool enabled) {
    enabled_[piece] = enabled;
    view_.SetPieceEnabled(piece, enabled);
}
