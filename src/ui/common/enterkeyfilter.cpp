// SPDX-License-Identifier: MIT
#include "ui/common/enterkeyfilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace pylko {

// Enter becomes a press and a release of Space on the button, so that a button that does
// its own thing on Space (a piece of the board) does it on Enter too, and a plain button
// clicks once. A held Enter repeats nothing.
bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    QPointer<QPushButton> button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr || !button->isEnabled()) {
        return false;
    }
    if (!key->isAutoRepeat()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(button, &press);
        if (button != nullptr) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                              QStringLiteral(" "));
            QCoreApplication::sendEvent(button, &release);
        }
    }
    return true;
}

}  // namespace pylko
