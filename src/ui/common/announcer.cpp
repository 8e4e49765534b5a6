// SPDX-License-Identifier: MIT
#include "ui/common/announcer.h"

#include <QAccessible>
#include <QStatusBar>

namespace pylko {

namespace {

// Orca says a notification's role, "notification", before its text, unless the notification
// stands in a status bar, as a status message does: the message is then said as its words
// alone. The bar has no size and shows nothing. (Qt 6.4 has no announcement event, and Orca
// 43 reads live regions only in web pages.)
QWidget* statusBarIn(QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    auto* bar = new QStatusBar(window);
    bar->setSizeGripEnabled(false);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setGeometry(0, 0, 0, 0);
    bar->show();  // with the window, or at once in a window already shown
    return bar;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(statusBarIn(window)) {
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

}  // namespace pylko
