// SPDX-License-Identifier: MIT
#include "ui/common/announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

// Screen readers (Orca among them) speak a notification when it starts showing, and they
// read its name then. A changed name alone reaches them without the new text, so the
// notification is hidden and shown again around every message.
void Announcer::say(const QString& message) {
    message_ = message;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    if (parentWidget() == nullptr || parentWidget()->isVisible()) {
        hide();
        show();
    }
}
