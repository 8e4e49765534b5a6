// What the game asks of the main window. The game holds no widget; the window implements
// this, and the tests implement it with a recording fake.
#pragma once

#include <string>

class GameView {
public:
    virtual ~GameView() = default;

    virtual void SetPieceCaption(int piece, const std::string& caption) = 0;
    virtual void SetPieceMarked(int piece, bool marked) = 0;  // the underline of its caption
    virtual void SetPieceEnabled(int piece, bool enabled) = 0;
    virtual void SetHitCaption(int line, const std::string& caption) = 0;
    virtual void SetBlowCaption(int line, const std::string& caption) = 0;
    virtual void SetClockCaption(const std::string& caption) = 0;
    virtual void SetTimerInterval(int milliseconds) = 0;  // 0 stops the timer

    // Size, place and caption the pieces and the count labels for the board size.
    virtual void LayoutPieces() = 0;
    virtual void LayoutCountLabels() = 0;

    // The move history panel.
    virtual void ResetHistory() = 0;
    virtual void RecordHistory() = 0;

    // Completion: the message box, then the results window; both return when closed.
    virtual void ShowCompletionMessage() = 0;
    virtual void ShowResults() = 0;
};
