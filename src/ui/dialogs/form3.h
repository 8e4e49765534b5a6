// The results window: the fifteen best games in three bands, the name entry for a game that
// has just entered the table, Back and Reset. Built afresh at every opening and shown modally.
#pragma once

#include <array>
#include <optional>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "game/finishedgame.h"
#include "results/resultstable.h"

class Form3 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRows = ResultsTable::kRows;
    static constexpr int kBands = 3;

    // Reads the results file at `resultsPath`, enters `finished` when it ranks (a game of 0
    // seconds is none), and fills the rows.
    Form3(const FinishedGame& finished, const QString& resultsPath, QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLabel* Label6() const { return label6_; }
    QLineEdit* text1() const { return text1_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    QLabel* k1(int band) const { return k1_[band]; }
    QLabel* k2(int row) const { return k2_[row]; }
    QLabel* k3(int row) const { return k3_[row]; }
    QLabel* k4(int row) const { return k4_[row]; }
    QLabel* k5(int row) const { return k5_[row]; }
    const ResultsTable& table() const { return table_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateDesignedControls();
    void Load(const FinishedGame& finished);
    void CreateBandsAndRanks();
    void ShowNameEntry(std::optional<int> row);
    void FillRow(int row);
    void DrawDescription();
    static QString BandName(int band);
    static QString Prompt();
    QString MovesText(int row) const;
    QString TimeText(int row) const;
    void NameTyped(const QString& text);
    void Back();
    void Reset();
    void TellPlayer(const QString& what, const QString& reason);

    ResultsTable table_;
    std::optional<int> entryRow_;  // the row whose name is being typed
    QString typedName_;            // what Back stores as its name
    FileOutcome loaded_;           // how reading the file went
    QLabel* label1_ = nullptr;
    QLabel* label6_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    std::array<QLabel*, kBands> k1_{};
    std::array<QLabel*, kRows> k2_{};
    std::array<QLabel*, kRows> k3_{};
    std::array<QLabel*, kRows> k4_{};
    std::array<QLabel*, kRows> k5_{};
};
