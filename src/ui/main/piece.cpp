// SPDX-License-Identifier: MIT
#include "ui/main/piece.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace pylko {

Piece::Piece(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

void Piece::pressButton(Qt::MouseButton button) {
    if (isEnabled()) {
        emit buttonPressed(button);
    }
}

// The game acts on the press itself. A plain push button would ignore the right and middle
// buttons and pass them on to the board; here nothing else sees the press.
void Piece::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    event->accept();
    if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
        emit buttonPressed(button);
    }
}

void Piece::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

// A quick second press is a press like the first.
void Piece::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void Piece::keyPressEvent(QKeyEvent* event) {
    const bool menu = event->key() == Qt::Key_Menu ||
                      (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        emit buttonPressed(Qt::LeftButton);
    } else if (menu && !event->isAutoRepeat()) {
        event->accept();
        emit buttonPressed(Qt::RightButton);
    } else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
               event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->accept();
        emit focusStep((event->key() == Qt::Key_Right) - (event->key() == Qt::Key_Left),
                       (event->key() == Qt::Key_Down) - (event->key() == Qt::Key_Up));
    } else {
        QPushButton::keyPressEvent(event);
    }
}

void Piece::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

// The right button and the menu key are marks here, never a context menu.
void Piece::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void Piece::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    emit focusEntered();
}

}  // namespace pylko
