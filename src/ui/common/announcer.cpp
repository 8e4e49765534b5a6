// SPDX-License-Identifier: MIT
#include "ui/common/announcer.h"

#include <QAccessible>
#include <QStatusBar>

namespace pylko {

namespace {

// Orca says a notification's role, "notification", before its text, unless the notification
// stands in a status bar, as a status message does: the message is then said as its words
// alone. And Orca says a notification's window first, with all it reads of a dialog (its
// name, its description), unless the notification's nearest window is not a dialog: the bar
// stands in an area of its own, a window to a screen reader, so that a message in the results
// window is not preceded by the whole window. Neither has a size or shows anything. (Qt 6.4
// has no announcement event, and Orca 43 reads live regions only in web pages.)
QWidget* statusBarIn(QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    // Named before it has a parent, so that the first interface made for it is the window's.
    auto* area = new QWidget;
    area->setObjectName(QLatin1String(Announcer::kAreaName));
    area->setParent(window);
    auto* bar = new QStatusBar(area);
    for (QWidget* invisible : {area, static_cast<QWidget*>(bar)}) {
        invisible->setFocusPolicy(Qt::NoFocus);
        invisible->setAttribute(Qt::WA_TransparentForMouseEvents);
        invisible->setGeometry(0, 0, 0, 0);
    }
    bar->setSizeGripEnabled(false);
    area->show();  // with the window, or at once in a window already shown
    return bar;
}

}  // namespace

Announcer::Announcer(QWidget* window) : QWidget(statusBarIn(window)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Hidden until it has something to say: a screen reader speaks a notification that
    // appears with its window, empty or not.
    hide();
}

// Screen readers (Orca among them) speak a notification when it starts showing, and they
// read its name then. A changed name alone reaches them without the new text, so the
// notification is hidden and shown again around every message. In a window not yet shown it
// appears with the window, and is said then.
void Announcer::say(const QString& message) {
    message_ = message;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    hide();
    show();
}

}  // namespace pylko
