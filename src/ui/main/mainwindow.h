// SPDX-License-Identifier: MIT
// The main window: the board view, the size buttons, the clock, the move history panel and
// the buttons for the results, the help and the end. It turns the player's presses into the
// game's actions, tells the game the time, and draws and announces what the game says. The
// results and help windows live in another room, which this one does not see: the window
// opens them through the makers the program hands it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "game/finishedgame.h"
#include "game/game.h"
#include "ui/common/announcer.h"
#include "ui/common/design.h"
#include "ui/main/boardview.h"
#include "ui/main/dayclock.h"
#include "ui/main/historypanel.h"
#include "ui/main/piece.h"

namespace pylko {

// The windows the main window opens that live in the dialogs' room, which it does not see: the
// program hands it the ways to make them.
struct MainWindowDialogs {
    // The results window of a finished game, or of none (an empty game: the table only),
    // modal over `parent`.
    std::function<std::unique_ptr<QDialog>(const FinishedGame& finished, QWidget* parent)>
        makeResults;
    // The help window, without an owner; it deletes itself when closed through its frame.
    std::function<QWidget*()> makeHelp;
};

class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPieces = BoardView::kPieces;
    // The clock's timer fires this long after the moment the shown second changes.
    static constexpr int kTickLateMilliseconds = 5;
    static constexpr Qt::Key kTimeAndMovesKey = Qt::Key_T;
    static constexpr Qt::Key kPauseKey = Qt::Key_P;  // the Pause key too

    // The window shows the game and reads `clock` for it; both outlive the window. It opens
    // the results and the help as `dialogs` makes them.
    MainWindow(Game& game, DayClock& clock, MainWindowDialogs dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The controls are found as a player finds them, by their object names (twoButton,
    // threeButton, fourButton, helpButton, resultsButton, endButton, titleLabel, clockLabel),
    // and the pieces, the counts and the thumbnails in the board view and the history panel.
    // What the window says without a word on the screen is its announcer's (announcer); the
    // clock's timer is named clockTimer.

    // A game asked for from outside the window (the command line, a desktop Action): it starts
    // as its size button starts it, with the focus on the board, where Space plays it; on a
    // size button Space would end it for a new one unasked.
    void startGame(int boardSize);

signals:
    // The player ended the program: by the end button or by closing this window.
    void endRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One action of the player: the game applies it, the window draws and says what it did.
    void play(const Action& action);
    void announce(const ActionOutcome& outcome);
    void announceTimeAndMoves();
    void togglePause();
    // False while a modal window (the completion box, the results window) is open: then no
    // action of this window runs, whether asked by a key, the mouse or a screen reader.
    bool takesRequests() const;
    void addShortcut(const QKeySequence& keys, void (MainWindow::*slot)());
    void tick();
    void finish(const FinishedGame& finished);
    void showResults(const FinishedGame& finished);
    void showHelp();
    QPushButton* sizeButton(int boardSize) const;

    void createControls();
    void createButtons();
    void arrangeTabOrder();
    void drawClock();
    void syncTimer();

    QPoint designedScreenPlace(const design::Control& dialog) const;

    Game& game_;
    DayClock& clock_;
    MainWindowDialogs dialogs_;
    std::int16_t shownSeconds_ = 0;  // the time the clock label shows

    QTimer* clockTimer_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    BoardView* board_ = nullptr;
    HistoryPanel* history_ = nullptr;
    Announcer* announcer_ = nullptr;  // says every change of the board to a screen reader
    QPushButton* twoButton_ = nullptr;
    QPushButton* threeButton_ = nullptr;
    QPushButton* fourButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* resultsButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPointer<QWidget> help_;  // one help window at most; it has no owner and deletes itself
};

}  // namespace pylko
