// SPDX-License-Identifier: MIT
#include "ui/common/accessiblename.h"

#include <QWidget>

namespace pylko {

// Compares the new text with the widget's present one and sets it only when they differ, so
// repeated calls with the same text do nothing.
void updateAccessibleName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void updateAccessibleDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

}  // namespace pylko
