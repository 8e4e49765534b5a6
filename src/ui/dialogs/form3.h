// The results window: the fifteen best games in three bands, the name entry for a game that
// has just entered the table, Back and Reset. Built afresh at every opening and shown modally.
#pragma once

#include <array>
#include <optional>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRectF>

#include "app/module1.h"
#include "results/nameprompt.h"
#include "results/resultstable.h"

class Form3 : public QDialog, public NamePrompt {
    Q_OBJECT

public:
    static constexpr int kRows = ResultsTable::kRows;
    static constexpr int kBands = 3;

    // Opens the results file at `resultsPath`, enters the game just finished when it ranks,
    // and fills the rows.
    Form3(Module1& module, const QString& resultsPath, QWidget* parent = nullptr);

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

    void ShowNamePrompt() override;
    void HideNamePrompt() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateDesignedControls();
    void Load();
    void CreateBandsAndRanks();
    QLabel* NewLabel(const QString& text, const QRectF& design, QColor background,
                     QColor foreground, double points);
    QLabel* NewMember(QLabel* member0, const QRectF& design0, int step);
    void FillRow(int row);
    void Back();
    void Reset();

    Module1& module_;
    ResultsTable table_;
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
