// SPDX-License-Identifier: MIT
// Enter and Return on a focused push button do what Space does: they press it. Installed on
// the application, so that it holds for every window; a text box keeps its own Enter.
#pragma once

#include <QObject>

namespace pylko {

class EnterKeyFilter : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pylko
