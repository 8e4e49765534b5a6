// SPDX-License-Identifier: MIT
// What a screen reader gets from a line edit: Qt's own interface, mended where Qt 6.4's hangs
// or leaves a character out.
#pragma once

#include <QAccessibleInterface>
#include <QLineEdit>

namespace pylko {

// The interface for `edit`, owned by Qt's accessibility cache as every interface is.
QAccessibleInterface* newLineEditAccessible(QLineEdit* edit);

}  // namespace pylko
