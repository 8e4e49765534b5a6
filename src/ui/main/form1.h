// The main window: the board with its pieces and count labels, the size buttons, the clock,
// the move history panel and the buttons for the results, the help and the end.
#pragma once

#include <array>
#include <memory>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "app/module1.h"
#include "game/game.h"
#include "game/gameview.h"
#include "ui/common/picturebox.h"
#include "ui/dialogs/form2.h"
#include "ui/main/historypanel.h"
#include "ui/main/piece.h"

class GameClock;
class RandomSource;

class Form1 : public QWidget, public GameView {
    Q_OBJECT

public:
    static constexpr int kPieces = Game::kPieces;
    static constexpr int kCountLabels = 9;  // lines 0..7 of a 4x4 board and the heading

    Form1(Module1& module, RandomSource& random, GameClock& clock, QWidget* parent = nullptr);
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
    Game& game() { return game_; }
    Form2* helpWindow() const { return help_; }

    // GameView: what the game shows through this window.
    void SetPieceCaption(int piece, const std::string& caption) override;
    void SetPieceMarked(int piece, bool marked) override;
    void SetPieceEnabled(int piece, bool enabled) override;
    void SetHitCaption(int line, const std::string& caption) override;
    void SetBlowCaption(int line, const std::string& caption) override;
    void SetClockCaption(const std::string& caption) override;
    void SetTimerInterval(int milliseconds) override;
    void LayoutPieces() override;
    void LayoutCountLabels() override;
    void ResetHistory() override;
    void RecordHistory() override;
    void ShowCompletionMessage() override;
    void ShowResults() override;

signals:
    // The player ended the program: by `owari` or by closing this window.
    void endRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateBoard();
    void CreateButtons();
    QPushButton* NewButton(const QString& caption, const QRect& geometry);
    void LayoutCountLabels(std::array<QLabel*, kCountLabels>& labels, double column,
                           const QString& heading);
    void ShowHelp();
    void SetTabOrder();
    void StepFocus(int piece, int columns, int rows);
    // What a screen reader says of a piece and of a count label, kept up to date.
    void UpdatePieceName(int piece);
    void UpdateCountName(QLabel* label, int line, const QString& what);
    QPoint DesignedScreenPlace(double leftTwips, double topTwips) const;

    Module1& module_;
    Game game_;

    QTimer* timer1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* jikan_ = nullptr;
    PictureBox* gamen_ = nullptr;
    std::array<Piece*, kPieces> koma_{};
    std::array<QLabel*, kCountLabels> hit_{};
    std::array<QLabel*, kCountLabels> brow_{};
    std::unique_ptr<HistoryPanel> history_;
    QPushButton* two_ = nullptr;
    QPushButton* three_ = nullptr;
    QPushButton* four_ = nullptr;
    QPushButton* setumei_ = nullptr;
    QPushButton* seiseki_ = nullptr;
    QPushButton* owari_ = nullptr;
    QPointer<Form2> help_;  // one help window at most; it has no owner and deletes itself
};
