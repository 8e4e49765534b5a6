// The main window: the board with its pieces and count labels, the size buttons, the clock,
// the move history panel and the buttons for the results, the help and the end. It turns
// presses into calls on the game and draws what the game's state says.
#pragma once

#include <array>
#include <memory>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "game/finishedgame.h"
#include "game/game.h"
#include "ui/common/announcer.h"
#include "ui/common/design.h"
#include "ui/common/picturebox.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/main/boardspeech.h"
#include "ui/main/historypanel.h"
#include "ui/main/piece.h"

class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPieces = Game::kPieces;
    static constexpr int kCountLabels = 9;  // lines 0..7 of a 4x4 board and the heading

    // The window starts the game (`Load`) and shows it; the game outlives the window.
    explicit MainWindow(Game& game, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The controls, by their designed names.
    Piece* piece(int k) const { return pieces_[k]; }
    QLabel* hitLabel(int line) const { return hitLabels_[line]; }
    QLabel* blowLabel(int line) const { return blowLabels_[line]; }
    QLabel* clockLabel() const { return clockLabel_; }
    QLabel* titleLabel() const { return titleLabel_; }
    PictureBox* boardArea() const { return boardArea_; }
    PictureBox* thumbnail(int slot) const { return history_->thumbnail(slot); }
    QLabel* moveCaption(int slot) const { return history_->moveCaption(slot); }
    QPushButton* twoButton() const { return twoButton_; }
    QPushButton* threeButton() const { return threeButton_; }
    QPushButton* fourButton() const { return fourButton_; }
    QPushButton* helpButton() const { return helpButton_; }
    QPushButton* resultsButton() const { return resultsButton_; }
    QPushButton* endButton() const { return endButton_; }
    QTimer* clockTimer() const { return clockTimer_; }
    const Game& game() const { return game_; }
    HelpWindow* helpWindow() const { return help_; }
    const Announcer* announcer() const { return announcer_; }

signals:
    // The player ended the program: by `owari` or by closing this window.
    void endRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Event handlers: each calls the game, then draws what changed.
    void sizeClick(std::int16_t boardSize);
    void pieceMouseDown(int piece, Qt::MouseButton button);
    void announce(const MoveOutcome& outcome);
    void timerTick();
    void completed(const FinishedGame& finished);
    void showResults(const FinishedGame& finished);
    void showHelp();
    QPushButton* sizeButton(int boardSize) const;

    void createControls();
    void createBoard();
    void createButtons();
    void arrangeTabOrder();
    void stepFocus(int piece, int columns, int rows);

    // Placing the pieces and count labels for the board size.
    void layoutPieces();
    void layoutCountLabels();
    void layoutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                           const QString& heading);

    // Drawing from the game's state.
    void drawBoard();
    void drawPiece(int piece);
    void drawEnabled();
    void drawCounts();
    void drawClock();
    QString describeLines(int piece) const;
    boardspeech::LineCounts lineCountsAt(int line) const;
    void syncTimer();

    QPoint designedScreenPlace(const design::Control& dialog) const;

    Game& game_;

    QTimer* clockTimer_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* clockLabel_ = nullptr;
    PictureBox* boardArea_ = nullptr;
    std::array<Piece*, kPieces> pieces_{};
    std::array<QLabel*, kCountLabels> hitLabels_{};
    std::array<QLabel*, kCountLabels> blowLabels_{};
    std::unique_ptr<HistoryPanel> history_;
    Announcer* announcer_ = nullptr;  // says every change of the board to a screen reader
    QPushButton* twoButton_ = nullptr;
    QPushButton* threeButton_ = nullptr;
    QPushButton* fourButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* resultsButton_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QPointer<HelpWindow> help_;  // one help window at most; it has no owner and deletes itself
};
