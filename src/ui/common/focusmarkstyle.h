// SPDX-License-Identifier: MIT
// The program's style: the platform's, with a focus mark that every player can see on every
// background: a ring of two colours, 2 pixels each, inside the edge of the focused push button
// or text box.
#pragma once

#include <vector>

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace pylko {

class FocusMarkStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over `base`, which it then owns, or over a new instance of the desktop's style.
    explicit FocusMarkStyle(QStyle* base = nullptr);

    static constexpr int kRingWidth = 2;  // pixels, of each of the two rings

    // The contrast ratio of two colours, 1 to 21, from their relative luminance, as WCAG 2
    // defines both (sRGB channels made linear from 0.04045 up).
    static double contrast(QColor a, QColor b);
    // The colour around `widget`: the background of the nearest parent that paints one.
    static QColor surroundings(const QWidget* widget);
    // The outer ring is black or white, whichever stands out more against `surroundings`;
    // the inner ring is the other one, so it stands out against the control's face.
    static QColor outerRing(QColor surroundings);
    static QColor innerRing(QColor surroundings);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    static void drawRing(QPainter* painter, const QRect& rect, QColor surroundings);
    QPalette sharedPalette(const QPalette& palette) const;

    mutable std::vector<QPalette> palettes_;  // one of each set of colours drawn with
};

}  // namespace pylko
