// SPDX-License-Identifier: MIT
// Says a message to a screen reader: an invisible notification that shows itself anew with
// every message, the one kind of change that screen readers speak without a key of their own.
// It stands in an invisible status bar of the window given, so that it is said as a status
// message is, without its role, and without the window read before it.
#pragma once

#include <QString>
#include <QWidget>

namespace pylko {

class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    // The object name of the invisible area that holds the announcer's status bar, which
    // screen readers are shown as a window of its own.
    static constexpr char kAreaName[] = "announcerArea";

    // Speaks `message` now, interrupting what the screen reader was saying. The same message
    // twice in a row is spoken twice.
    void say(const QString& message);
    // The last message said, which assistive technologies read as the notification's name.
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace pylko
