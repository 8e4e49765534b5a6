// SPDX-License-Identifier: MIT
// The widget tests' main: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/uitesting.h"

using namespace pylko;

int main(int argc, char* argv[]) {
    // The tests need no display, also when ctest lists them at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pylko"));
    uitesting::UnexpectedModalGuard modalGuard;
    app.installEventFilter(&modalGuard);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
