// SPDX-License-Identifier: MIT
// Helpers for widget tests: answering modal windows, grabbing pictures, reading colours.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace uitesting {

// Runs `answer` on the next modal window of type Window that opens (polling, as the code
// under test is inside that window's event loop by then), once the window no longer says it
// is reading (the results window reads its file on another thread). Gives up after
// `timeoutMs`.
template <typename Window = QWidget>
inline void WhenModalOpens(std::function<void(Window*)> answer, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, answer, timeoutMs] {
        auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
        *waited += 10;
        if (modal != nullptr && modal->isVisible() && !modal->property("reading").toBool()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    timer->start(10);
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
