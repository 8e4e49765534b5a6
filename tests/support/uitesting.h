// SPDX-License-Identifier: MIT
// Helpers for widget tests: answering modal windows, grabbing pictures, reading colours.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace pylko {

namespace uitesting {

// How many answers to modal windows the test has asked for and not yet given: while none is
// awaited, a modal window that opens is one the test did not expect.
inline int& AwaitedAnswers() {
    static int awaited = 0;
    return awaited;
}

// A modal window run in an event loop of its own (exec()) while the test awaits no answer fails
// the test at once and is closed, so that the test goes on rather than waiting in that loop
// until its timeout. A modal window that a test shows itself keeps the test in control, and is
// left alone. Installed on the application by the widget tests' main.
class UnexpectedModalGuard : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            widget->isModal()) {
            // Looked at once the event loops that run then have had the test's answers.
            QPointer<QWidget> modal(widget);
            const int shownAtLevel = QThread::currentThread()->loopLevel();
            QTimer::singleShot(0, widget, [modal, shownAtLevel] {
                const bool inItsOwnLoop = QThread::currentThread()->loopLevel() > shownAtLevel;
                if (modal == nullptr || !modal->isVisible() || !inItsOwnLoop ||
                    AwaitedAnswers() > 0 || modal->property("answered").toBool()) {
                    return;
                }
                const auto* box = qobject_cast<QMessageBox*>(modal.data());
                ADD_FAILURE() << "a modal window that the test did not expect opened: "
                              << modal->metaObject()->className() << " \""
                              << qPrintable(modal->windowTitle()) << "\" "
                              << qPrintable(box != nullptr ? box->text() : QString());
                if (auto* dialog = qobject_cast<QDialog*>(modal.data())) {
                    dialog->reject();
                } else {
                    modal->close();
                }
            });
        }
        return false;
    }
};

// Runs `answer` on the next modal window of type Window that opens (polling, as the code
// under test is inside that window's event loop by then), once the window no longer says it
// is reading (the results window reads its file on another thread). Gives up after
// `timeoutMs`, and then closes the modal window that stands open in its place, if any, so
// that the test ends.
template <typename Window = QWidget>
inline void WhenModalOpens(std::function<void(Window*)> answer, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    ++AwaitedAnswers();
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answer, timeoutMs] {
        auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
        *waited += 10;
        if (modal != nullptr && modal->isVisible() && !modal->property("reading").toBool()) {
            timer->stop();
            timer->deleteLater();
            --AwaitedAnswers();
            modal->setProperty("answered", true);
            answer(modal);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            --AwaitedAnswers();
            QWidget* other = QApplication::activeModalWidget();
            ADD_FAILURE() << "no modal window of the kind awaited opened"
                          << (other != nullptr ? ", but a " : "")
                          << (other != nullptr ? other->metaObject()->className() : "")
                          << (other != nullptr ? " did" : "");
            if (auto* dialog = qobject_cast<QDialog*>(other)) {
                dialog->reject();
            } else if (other != nullptr) {
                other->close();
            }
        }
    });
    timer->start(10);
}

// The control of that object name in `window`, as a player reaches it: by the control, not
// through a getter of the window. A failure when the window has none.
template <typename Control = QWidget>
inline Control* Named(const QObject& window, const char* name) {
    auto* control = window.findChild<Control*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
}

// Member `index` of a control array of `window`, named after its index: nameLabel3 is the
// name of row 3.
template <typename Control = QWidget>
inline Control* Named(const QObject& window, const char* name, int index) {
    return Named<Control>(window, (QByteArray(name) + QByteArray::number(index)).constData());
}

// The one child of that class in `window`: a view of the main window (its board view, its
// history panel), which a test reads as the window draws it.
template <typename Child>
inline Child* Only(const QObject& window) {
    const QList<Child*> children = window.findChildren<Child*>();
    EXPECT_EQ(children.size(), 1) << "children of the class looked for";
    return children.isEmpty() ? nullptr : children.front();
}

// The open window of type Window (the help window that a player opened), or nullptr when
// none stands: a window closed through its frame is gone once it has been deleted.
template <typename Window>
inline Window* OpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(w); window != nullptr) {
            return window;
        }
    }
    return nullptr;
}

// Waits until `window` has read what it reads on another thread.
inline bool WaitUntilRead(QWidget* window, int timeoutMs = 15000) {
    return QTest::qWaitFor([window] { return !window->property("reading").toBool(); }, timeoutMs);
}

// Saves a picture of the widget for a person to look at.
inline QString SaveGrab(QWidget* widget, const QString& name) {
    QDir().mkpath(QStringLiteral(PYLKO_SCREENSHOT_DIR));
    const QString path = QStringLiteral(PYLKO_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

// The colour most of the pixels inside `rect` of `image` have.
inline QRgb MajorityColour(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++counts[image.pixel(x, y) & 0xFFFFFF];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            best = colour;
            most = count;
        }
    }
    return best;
}

}  // namespace uitesting

}  // namespace pylko
