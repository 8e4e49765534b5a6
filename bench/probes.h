// SPDX-License-Identifier: MIT
// What the start-up probes share: telling the benchmark that the first picture is up.
#pragma once

#include <unistd.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace pylko {

namespace probes {

// Watches a window for its first paint. Once that paint is done (the queued call runs after
// it), writes "painted" to standard output and ends the process on the spot: the benchmark
// measures the way to the first picture, not the teardown.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    static const char line[] = "painted\n";
                    [[maybe_unused]] const auto written = ::write(1, line, sizeof line - 1);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace probes

}  // namespace pylko
