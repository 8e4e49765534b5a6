// SPDX-License-Identifier: MIT
// The program's own start-up, ended once its main window has settled: painted, with its
// window icon, and with nothing left that the start-up queued.
#include <unistd.h>

#include <cstdlib>

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWidget>

#include "app/startup.h"

using namespace pylko;

namespace {

// After the first paint, a zero timer runs each time the event loop has gone through what
// was queued; the first one that finds the icon set ends the process.
class Settled : public QObject {
public:
    explicit Settled(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [] {
                if (!QApplication::windowIcon().isNull()) {
                    static const char line[] = "settled\n";
                    [[maybe_unused]] const auto written = ::write(1, line, sizeof line - 1);
                    std::_Exit(0);
                }
            });
            timer->start(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    return pylko::run(argc, argv, [](QWidget& window) { new Settled(window); });
}
