// Contrast of text against its background as WCAG 2 measures it, from colours and from
// pixels of a grabbed window.
#pragma once

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QImage>
#include <QRect>

#include "support/uitesting.h"

namespace contrast {

// Relative luminance of an sRGB colour.
inline double luminance(QColor colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// From 1 (none) to 21 (black on white).
inline double Ratio(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text inside `rect` of `image`: the background is the colour most of
// the pixels have, the text the pixel that stands out from it most (a glyph's stem, fully
// covered). A rect without text gives about 1.
inline double InRect(const QImage& image, const QRect& rect) {
    const QRect r = rect & image.rect();
    const QColor background(uitesting::MajorityColour(image, r));
    double best = 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            best = std::max(best, Ratio(background, QColor(image.pixel(x, y))));
        }
    }
    return best;
}

}  // namespace contrast
