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
#include "ui/dialogs/form2.h"
#include "ui/main/boardspeech.h"
#include "ui/main/historypanel.h"
#include "ui/main/piece.h"

class Form1 : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPieces = Game::kPieces;
    static constexpr int kCountLabels = 9;  // lines 0..7 of a 4x4 board and the heading

    // The window starts the game (`Load`) and shows it; the game outlives the window.
    explicit Form1(Game& game, QWidget* parent = nullptr);
    ~Form1() override;

    // The controls, by their designed names.
    Piece* koma(int k) const { return koma_[k]; }
    QLabel* hit(int line) const { return hit_[line]; }
    QLabel* brow(int line) const { return brow_[line]; }
    QLabel* jikan() const { return jikan_; }
    QLabel* Label2() const { return label2_; }
    PictureBox* gamen() const { return gamen_; }
    PictureBox* sgamen(int slot) const { return history_->sgamen(slot); }
    QLabel* kaime(int slot) const { return history_->kaime(slot); }
    QPushButton* two() const { return two_; }
    QPushButton* three() const { return three_; }
    QPushButton* four() const { return four_; }
    QPushButton* setumei() const { return setumei_; }
    QPushButton* seiseki() const { return seiseki_; }
    QPushButton* owari() const { return owari_; }
    QTimer* Timer1() const { return timer1_; }
    const Game& game() const { return game_; }
    Form2* helpWindow() const { return help_; }
    const Announcer* announcer() const { return announcer_; }

signals:
    // The player ended the program: by `owari` or by closing this window.
    void endRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Event handlers: each calls the game, then draws what changed.
    void SizeClick(std::int16_t boardSize);
    void KomaMouseDown(int piece, Qt::MouseButton button);
    void Announce(const MoveOutcome& outcome);
    void TimerTick();
    void Completed(const FinishedGame& finished);
    void ShowResults(const FinishedGame& finished);
    void ShowHelp();
    QPushButton* SizeButton(int boardSize) const;

    void CreateControls();
    void CreateBoard();
    void CreateButtons();
    void SetTabOrder();
    void StepFocus(int piece, int columns, int rows);

    // Placing the pieces and count labels for the board size.
    void LayoutPieces();
    void LayoutCountLabels();
    void LayoutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                           const QString& heading);

    // Drawing from the game's state.
    void DrawBoard();
    void DrawPiece(int piece);
    void DrawEnabled();
    void DrawCounts();
    void DrawClock();
    QString DescribeLines(int piece) const;
    boardspeech::LineCounts LineCountsAt(int line) const;
    void SyncTimer();

    QPoint DesignedScreenPlace(const design::Control& dialog) const;

    Game& game_;

    QTimer* timer1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* jikan_ = nullptr;
    PictureBox* gamen_ = nullptr;
    std::array<Piece*, kPieces> koma_{};
    std::array<QLabel*, kCountLabels> hit_{};
    std::array<QLabel*, kCountLabels> brow_{};
    std::unique_ptr<HistoryPanel> history_;
    Announcer* announcer_ = nullptr;  // says every change of the board to a screen reader
    QPushButton* two_ = nullptr;
    QPushButton* three_ = nullptr;
    QPushButton* four_ = nullptr;
    QPushButton* setumei_ = nullptr;
    QPushButton* seiseki_ = nullptr;
    QPushButton* owari_ = nullptr;
    QPointer<Form2> help_;  // one help window at most; it has no owner and deletes itself
};
