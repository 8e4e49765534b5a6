// SPDX-License-Identifier: MIT
#include "ui/common/design.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace pylko {

namespace design {

QRect wholePixels(const QRectF& px) {
    return {wholePixels(px.x()), wholePixels(px.y()), wholePixels(px.width()),
            wholePixels(px.height())};
}

QRect twipsRect(double left, double top, double width, double height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

QRectF exactTwipsRect(double left, double top, double width, double height) {
    return {exactPixels(left), exactPixels(top), exactPixels(width), exactPixels(height)};
}

void place(QWidget* widget, const Control& designed) {
    widget->setGeometry(twipsRect(designed));
    if (designed.points > 0) {
        widget->setFont(font(designed.points));
    }
}

void placeSizedToText(QLabel* label, const Control& designed) {
    label->move(twipsRect(designed).topLeft());
    label->setFont(font(designed.points));
    label->resize(label->sizeHint());
}

QFont font(double points) {
    // A family that is not installed costs the font matcher a fallback search at every new
    // size, which adds up at start-up: the font asks for one family, and one that is there.
    static const QString family = [] {
        const QString designed = QStringLiteral("ＭＳ Ｐゴシック");
        return QFontDatabase::families().contains(designed) ? designed
                                                            : QStringLiteral("IPAPGothic");
    }();
    QFont font;
    font.setFamilies({family});
    font.setPointSizeF(points);
    return font;
}

void setBackground(QWidget* widget, QColor background, QColor text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

// The parent's palette would hand down its designed colours; the application's is the theme.
void useThemeColours(QWidget* widget) {
    const QPalette theme = QApplication::palette(widget);
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Text}) {
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, role, theme.color(group, role));
        }
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace design

}  // namespace pylko
