// SPDX-License-Identifier: MIT
// The designed look shared by every window: the font, twips and their one conversion into
// pixels, the placing of a designed control, and control colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>

class QLabel;
class QWidget;

namespace pylko {

namespace design {

// Designed places and sizes are in twips; at 96 dpi a pixel is 15 twips. Qt's high-DPI
// scaling carries these device-independent pixels to other screens.
constexpr double kTwipsPerPixel = 15.0;

// The one rounding of fractional pixels to whole ones: halves away from zero.
constexpr int wholePixels(double px) {
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}
QRect wholePixels(const QRectF& px);

// Twips in fractional pixels, and in whole ones.
constexpr double exactPixels(double twips) {
    return twips / kTwipsPerPixel;
}
constexpr int pixels(double twips) {
    return wholePixels(exactPixels(twips));
}

// A designed rectangle (left, top, width, height in twips) in pixels, and in the fractional
// pixels that a control array steps its members by.
QRect twipsRect(double left, double top, double width, double height);
QRectF exactTwipsRect(double left, double top, double width, double height);

// A control as a window's design table gives it: its place and size in twips and its font
// size in points. A label designed to size itself to its text has no width and height.
struct Control {
    double left, top, width, height;
    double points;
};
inline QRect twipsRect(const Control& c) {
    return twipsRect(c.left, c.top, c.width, c.height);
}
inline QRectF exactTwipsRect(const Control& c) {
    return exactTwipsRect(c.left, c.top, c.width, c.height);
}

// A control at its designed place and size, in its designed font size unless the design
// leaves it the window's font (0 points).
void place(QWidget* widget, const Control& designed);
// A label designed to size itself to its text: at its designed place and font size, as large
// as its text is now.
void placeSizedToText(QLabel* label, const Control& designed);

// "ＭＳ Ｐゴシック" at `points` where it is installed, else IPA's P Gothic, so that Japanese
// text and full-width letters always render.
QFont font(double points);

// Fixed text colours for a text on a designed background that names no text colour of its
// own: whatever the desktop's theme, the text keeps its contrast with the designed colour.
inline const QColor kBlack(0x00, 0x00, 0x00);
inline const QColor kWhite(0xFF, 0xFF, 0xFF);

// A designed background always comes with the colour of the text on it: left to the theme,
// the text would turn light under a dark theme and vanish on the light designed colours.
void setBackground(QWidget* widget, QColor background, QColor text);
void setTextColour(QWidget* widget, QColor colour);

// The theme's own background and text colours, both, for a control the design leaves to the
// system: it never mixes the theme's text with a designed background around it.
void useThemeColours(QWidget* widget);

// A window of a fixed size has nothing to maximize to: its frame offers minimize and close only.
constexpr Qt::WindowFlags kFixedWindowHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                              Qt::WindowMinimizeButtonHint |
                                              Qt::WindowCloseButtonHint;

}  // namespace design

}  // namespace pylko
