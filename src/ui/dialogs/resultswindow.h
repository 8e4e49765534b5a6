// SPDX-License-Identifier: MIT
// The results window: the fifteen best games in three bands, the name entry for a game that
// has just entered the table, Back and Reset. Built afresh at every opening and shown modally.
// What it shows and asks is what its session says; the file is visited on the results
// worker's thread, never in the window's.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "game/finishedgame.h"
#include "results/resultsfile.h"
#include "results/resultssession.h"
#include "results/resultstable.h"
#include "results/resultsworker.h"

class QMessageBox;

namespace pylko {

class Announcer;

class ResultsWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRows = ResultsTable::kRows;
    static constexpr int kBands = ResultsTable::kBands;

    // Reads the results file at `resultsPath`, enters `finished` when it ranks (a game of 0
    // seconds is none), and fills the rows once the file is read.
    // The session is told the time by `clock` when one is given (milliseconds), else by a
    // steady clock started at the opening.
    ResultsWindow(const FinishedGame& finished, const QByteArray& resultsPath,
                  QWidget* parent = nullptr, ResultsSession::Clock clock = {});
    // The same over `store`, which the caller may have set up (its disk calls, its flush).
    ResultsWindow(const FinishedGame& finished, std::shared_ptr<ResultsFile> store,
                  QWidget* parent = nullptr, ResultsSession::Clock clock = {});
    ResultsWindow(const FinishedGame& finished, const QString& resultsPath,
                  QWidget* parent = nullptr);
    ~ResultsWindow() override;

    // The name a row shows while its name is typed, and keeps when none is.
    static QString entryPlaceholder();
    // The step that failed, and why, in the player's words.
    static QString reasonText(const FileOutcome& outcome);

    // The controls are found by their object names: titleLabel, namePrompt, nameEdit,
    // notEnteredLabel (where the prompt and the name box stand for a game that did not enter
    // the table), backButton, resetButton, the announcer (what the window says without a word
    // on the screen), and bandLabel, rankLabel, nameLabel, timeLabel and movesLabel followed by
    // the band or the row.
    // What the window has read and entered, and whether it waits for the file.
    const ResultsSession& session() const { return session_; }

    // The end of the program: waits, with no window left to answer, until the results that
    // windows left to be stored are in the file, for a while at most; tells the player when
    // they are not. True when nothing was lost.
    static constexpr int kEndPatienceMs = 15000;
    static bool finishStoring(int patienceMs = kEndPatienceMs);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const ResultsTable& table() const { return session_.table(); }  // as the rows show it
    void createDesignedControls();
    void nameControls();
    void createRows();
    void createBandsAndRanks();
    void showSession();
    void showNameEntry();
    void showMessage();
    void fillRows();
    QString messageText(const QString& what, const QString& reason) const;
    void tell(const QString& what, const QString& reason);
    void askToRetry(const QString& what, const QString& reason);
    void fillRow(int row);
    void drawDescription();
    void drawNotEntered();
    QStringList notEnteredLines() const;
    static QString bandName(int band);
    static QString prompt();
    QString movesText(int row) const;
    static QString movesTextOf(int moves);
    QString timeText(int row) const;
    void nameTyped(const QString& text);
    QString shownTypedName() const;
    void back();
    void reset();

    std::shared_ptr<ResultsFile> store_;
    ResultsSession::Clock clock_;  // the session's time
    WorkerRunner runner_;          // before the session, which runs its visits through it
    ResultsSession session_;
    QTimer visitTimer_;              // the session's next try of a busy file
    QPointer<QMessageBox> message_;  // what the session says, while it stands
    std::optional<int> shownEntryRow_;
    bool closing_ = false;
    bool nameCut_ = false;  // the typed name is longer than the file keeps
    QLabel* titleLabel_ = nullptr;
    QLabel* namePrompt_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLabel* notEnteredLabel_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    Announcer* announcer_ = nullptr;
    std::array<QLabel*, kBands> bandLabels_{};
    std::array<QLabel*, kRows> rankLabels_{};
    std::array<QLabel*, kRows> nameLabels_{};
    std::array<QLabel*, kRows> timeLabels_{};
    std::array<QLabel*, kRows> movesLabels_{};
};

}  // namespace pylko
