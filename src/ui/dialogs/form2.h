// The help window: the rules in four paragraphs under a title, and Back. Modeless; Back
// hides it, and so does Escape; a close through the frame destroys it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

class Form2 : public QWidget {
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);

    QLabel* Label1() const { return label1_; }
    QLabel* paragraph(int i) const { return paragraphs_[i]; }  // Label2 .. Label5: 0 .. 3
    QPushButton* Command1() const { return command1_; }

    // Paragraph i (0 .. 3) as the window shows it, in the language of the interface.
    static QString Paragraph(int i);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label1_ = nullptr;
    QLabel* paragraphs_[4] = {};
    QPushButton* command1_ = nullptr;
};
