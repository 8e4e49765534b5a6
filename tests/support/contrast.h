// SPDX-License-Identifier: MIT
// Contrast of text against its background as WCAG 2 measures it, from colours and from
// pixels of a grabbed window.
#pragma once

#include <algorithm>

#include <QColor>
#include <QImage>
#include <QRect>

#include "support/uitesting.h"
#include "ui/common/focusmarkstyle.h"

namespace pylko {

namespace contrast {

// From 1 (none) to 21 (black on white): the program's own measure, WCAG 2's, so that the
// tests and the focus mark never disagree about what stands out.
inline double Ratio(QColor a, QColor b) {
    return FocusMarkStyle::contrast(a, b);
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

}  // namespace pylko
