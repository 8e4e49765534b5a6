// SPDX-License-Identifier: MIT
// Accessible names and descriptions that follow what a control shows.
#pragma once

#include <QString>

class QWidget;

namespace pylko {

// Every change of an accessible name or description is an event for the screen reader: these
// send one only when the text is new.
void updateAccessibleName(QWidget* widget, const QString& name);
void updateAccessibleDescription(QWidget* widget, const QString& description);

}  // namespace pylko
