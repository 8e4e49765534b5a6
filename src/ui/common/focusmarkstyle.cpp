#include "ui/common/focusmarkstyle.h"

#include <cmath>

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "ui/common/picturebox.h"

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(QColor c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

bool HasFocus(const QStyleOption* option) {
    return (option->state & QStyle::State_HasFocus) != 0;
}

}  // namespace

FocusMarkStyle::FocusMarkStyle() : QProxyStyle() {}

double FocusMarkStyle::Contrast(QColor a, QColor b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusMarkStyle::Surroundings(const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (const auto* box = qobject_cast<const PictureBox*>(p)) {
            return box->Background();
        }
        if (p->autoFillBackground() || p->isWindow()) {
            return p->palette().color(p->backgroundRole());
        }
    }
    return widget->palette().color(QPalette::Window);
}

QColor FocusMarkStyle::OuterRing(QColor surroundings) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Contrast(black, surroundings) >= Contrast(white, surroundings) ? black : white;
}

QColor FocusMarkStyle::InnerRing(QColor surroundings) {
    return OuterRing(surroundings) == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

void FocusMarkStyle::DrawRing(QPainter* painter, const QRect& rect, QColor surroundings) {
    painter->save();
    QRect r = rect;
    for (const QColor& colour : {OuterRing(surroundings), InnerRing(surroundings)}) {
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
    if (element == CE_PushButton && HasFocus(option) && qobject_cast<const QPushButton*>(widget)) {
        DrawRing(painter, option->rect, Surroundings(widget));
    }
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && HasFocus(option) && qobject_cast<const QLineEdit*>(widget)) {
        DrawRing(painter, option->rect, Surroundings(widget));
    }
}
