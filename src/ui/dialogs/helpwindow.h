// SPDX-License-Identifier: MIT
// The help window: the rules in four paragraphs under a title, and Back. Modeless; Back
// hides it, and so does Escape; a close through the frame destroys it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace pylko {

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The title, the paragraphs (in their order) and Back are found by their object names:
    // title, paragraph and backButton.

    // Paragraph i (0 .. 3) as the window shows it, in the language of the interface.
    static QString paragraphText(int i);
    // What the keys do, which a screen reader reads after the paragraphs when the window
    // opens; the window does not show it.
    static QString keysText();
    // The pause, F1 and Ctrl+Q, read after them.
    static QString playKeysText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* titleLabel_ = nullptr;
    QLabel* paragraphs_[4] = {};
    QPushButton* backButton_ = nullptr;
};

}  // namespace pylko
