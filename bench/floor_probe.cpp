// SPDX-License-Identifier: MIT
// The floor the start-up is measured against: a bare Qt Widgets window of the main window's
// size with one Japanese label in the game's font, ended at its first paint.
#include <QApplication>
#include <QLabel>

#include "probes.h"
#include "ui/common/design.h"

using namespace pylko;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(743, 537);
    QLabel label(QStringLiteral("完成です。おめでとう！"), &window);
    label.setFont(design::font(20.25));
    label.move(16, 16);
    window.show();
    new probes::FirstPaint(window);
    return QApplication::exec();
}
