// SPDX-License-Identifier: MIT
#include "ui/common/focusmarkstyle.h"

#include <cmath>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "ui/common/picturebox.h"

namespace pylko {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(QColor c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

bool hasFocus(const QStyleOption* option) {
    return (option->state & QStyle::State_HasFocus) != 0;
}

}  // namespace

FocusMarkStyle::FocusMarkStyle(QStyle* base) : QProxyStyle(base) {}

double FocusMarkStyle::contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusMarkStyle::surroundings(const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (const auto* box = qobject_cast<const PictureBox*>(p)) {
            return box->background();
        }
        if (p->autoFillBackground() || p->isWindow()) {
            return p->palette().color(p->backgroundRole());
        }
    }
    return widget->palette().color(QPalette::Window);
}

QColor FocusMarkStyle::outerRing(QColor surroundings) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(black, surroundings) >= contrast(white, surroundings) ? black : white;
}

QColor FocusMarkStyle::innerRing(QColor surroundings) {
    return outerRing(surroundings) == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

void FocusMarkStyle::drawRing(QPainter* painter, const QRect& rect, QColor surroundings) {
    painter->save();
    QRect r = rect;
    for (const QColor& colour : {outerRing(surroundings), innerRing(surroundings)}) {
        const int w = kRingWidth;
        painter->fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
        painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
        painter->fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
        painter->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
        r.adjust(w, w, -w, -w);
    }
    painter->restore();
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && hasFocus(option) && qobject_cast<const QPushButton*>(widget)) {
        drawRing(painter, option->rect, surroundings(widget));
    }
}

// The platform's style keeps the button faces it has drawn in the application's pixmap cache,
// under their palette's cache key. A window built afresh, as the results window is at every
// opening, brings palettes with new keys though their colours are the same as last time: each
// opening would add its faces to the cache again, up to the cache's limit. Drawn with the
// first palette of the same colours, the faces are found again.
QPalette FocusMarkStyle::sharedPalette(const QPalette& palette) const {
    for (const QPalette& known : palettes_) {
        if (known == palette) {
            QPalette shared = known;
            shared.setCurrentColorGroup(palette.currentColorGroup());
            return shared;
        }
    }
    // A few palettes in all; a theme changed over and over only ever keeps the latest.
    constexpr std::size_t kMostPalettes = 32;
    if (palettes_.size() == kMostPalettes) {
        palettes_.erase(palettes_.begin());
    }
    palettes_.push_back(palette);
    return palette;
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelButtonCommand) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton shared = *button;
            shared.palette = sharedPalette(button->palette);
            QProxyStyle::drawPrimitive(element, &shared, painter, widget);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && hasFocus(option) && qobject_cast<const QLineEdit*>(widget)) {
        drawRing(painter, option->rect, surroundings(widget));
    }
}

}  // namespace pylko
