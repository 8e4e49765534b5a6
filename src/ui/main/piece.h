// SPDX-License-Identifier: MIT
// A piece of the board: a push button that reports the mouse button that went down on it,
// on the press, and that the keyboard can play too.
#pragma once

#include <QPushButton>

namespace pylko {

class Piece : public QPushButton {
    Q_OBJECT

public:
    explicit Piece(QWidget* parent = nullptr);

    // Does what `button` going down on the piece does, when the piece is enabled: the press
    // of an assistive technology's action.
    void pressButton(Qt::MouseButton button);

signals:
    // Left, right or middle. Space stands for the left button; the menu key and Shift+F10
    // for the right one.
    void buttonPressed(Qt::MouseButton button);
    // An arrow key: move the focus to the neighbouring piece, `columns` across and `rows` down.
    void focusStep(int columns, int rows);
    // The focus came to the piece, by whatever means.
    void focusEntered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace pylko
