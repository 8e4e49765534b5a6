// SPDX-License-Identifier: MIT
// The results window: the fifteen best games in three bands, the name entry for a game that
// has just entered the table, Back and Reset. Built afresh at every opening and shown modally.
#pragma once

#include <array>
#include <optional>
#include <thread>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "game/finishedgame.h"
#include "results/resultsfile.h"
#include "results/resultstable.h"

class ResultsWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRows = ResultsTable::kRows;
    static constexpr int kBands = 3;

    // Reads the results file at `resultsPath`, enters `finished` when it ranks (a game of 0
    // seconds is none), and fills the rows.
    ResultsWindow(const FinishedGame& finished, const QByteArray& resultsPath,
                  QWidget* parent = nullptr);
    ResultsWindow(const FinishedGame& finished, const QString& resultsPath,
                  QWidget* parent = nullptr);
    ~ResultsWindow() override;

    // The name a row shows while its name is typed, and keeps when none is.
    static QString entryPlaceholder();
    // The step that failed, and why, in the player's words.
    static QString reasonText(const FileOutcome& outcome);

    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* namePrompt() const { return namePrompt_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    // Where the prompt and the name box stand: the moves and time of a finished game that did
    // not enter the table.
    QLabel* notEnteredLabel() const { return notEnteredLabel_; }
    QPushButton* backButton() const { return backButton_; }
    QPushButton* resetButton() const { return resetButton_; }
    QLabel* bandLabel(int band) const { return bandLabels_[band]; }
    QLabel* rankLabel(int row) const { return rankLabels_[row]; }
    QLabel* nameLabel(int row) const { return nameLabels_[row]; }
    QLabel* timeLabel(int row) const { return timeLabels_[row]; }
    QLabel* movesLabel(int row) const { return movesLabels_[row]; }
    const ResultsTable& table() const { return table_; }  // as the rows show it
    bool isTableRead() const { return read_.has_value(); }
    bool waiting() const { return visit_ != Visit::kNone; }  // for the file to be free
    std::optional<int> entryRow() const { return entryRow_; }
    bool changed() const { return change_ != Change::kNone; }  // Back writes
    ResultsFile& store() { return store_; }

    // How long a visit tries the file that another program holds before the player is asked
    // whether to go on, and how often it tries.
    static constexpr int kPatienceMs = 1000;
    static constexpr int kVisitIntervalMs = 20;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createDesignedControls();
    void load(const FinishedGame& finished);
    void createBandsAndRanks();
    void showNameEntry(std::optional<int> row);
    ResultsFile::Change changeForBack() const;
    enum class Visit { kNone, kRead, kWrite };
    void startVisit(Visit visit);
    void stopVisit();
    void visitOnce();
    void readOnce();
    void writeOnce();
    void written(const FileOutcome& saved);
    void takeTable(const QByteArray& bytes);
    void fillRows();
    QString messageText(const QString& what, const QString& reason) const;
    bool askToRetry(const QString& what, const QString& reason);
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
    void back();
    void reset();
    void tellPlayer(const QString& what, const QString& reason);

    enum class Change { kNone, kEntry, kReset };

    ResultsFile store_;
    ResultsTable table_;                // as the rows show it
    std::optional<ResultsTable> read_;  // as read from the file; none until it could be
    FileOutcome loaded_;                // how reading the file went
    bool toldAtOpening_ = false;
    Visit visit_ = Visit::kNone;
    QTimer visitTimer_;
    QElapsedTimer waited_;
    std::thread writer_;             // the write at Back, so that a slow disk stops no window
    Change change_ = Change::kNone;  // what Back makes again on the file as it is then
    FinishedGame entered_;           // the game of the entry
    std::optional<int> entryRow_;    // the row whose name is being typed
    QString typedName_;              // what Back stores as its name
    bool notEntered_ = false;        // a finished game that did not rank: its line stands
    QLabel* titleLabel_ = nullptr;
    QLabel* namePrompt_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLabel* notEnteredLabel_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* resetButton_ = nullptr;
    std::array<QLabel*, kBands> bandLabels_{};
    std::array<QLabel*, kRows> rankLabels_{};
    std::array<QLabel*, kRows> nameLabels_{};
    std::array<QLabel*, kRows> timeLabels_{};
    std::array<QLabel*, kRows> movesLabels_{};
};
