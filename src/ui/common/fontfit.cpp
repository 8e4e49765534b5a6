// SPDX-License-Identifier: MIT
#include "ui/common/fontfit.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPaintDevice>

#include "ui/common/design.h"

namespace pylko {

namespace fontfit {

// Finds a font size by measuring the text and stepping down until it fits. Cache keeps each size
// found, so that a repeated request skips the measuring.
double stepDown(double from, const std::function<bool(double)>& fits) {
    double size = from;
    while (size > kStep && !fits(size)) {
        size -= kStep;
    }
    return size;
}

// For example, 12 points measuring 130 pixels in a width of 100 give 9.23, floored to the quarter
// point 9.0, where the stepping starts.
double fittingPoints(const QString& text, double points, double width, const QPaintDevice* device) {
    const auto advance = [&](double size) {
        return QFontMetricsF(design::font(size), device).horizontalAdvance(text);
    };
    const double designed = advance(points);
    // An empty text has no advance: it keeps its size and never reaches the division below.
    if (designed <= width || designed <= 0) {
        return points;
    }
    // Advances grow about in proportion to the size, but hinting rounds them: start from the
    // proportional size and step down until the text fits.
    return stepDown(std::floor(points * width / designed / kStep) * kStep,
                    [&](double size) { return advance(size) <= width; });
}

double Cache::fitted(const QString& text, double points, double width, const QPaintDevice* device,
                     const std::function<double()>& fit) {
    // The key does not tell one `fit` from another, so one cache must serve only fits that agree
    // for the same key.
    const auto key = std::make_tuple(text, points, width, device->logicalDpiX());
    const auto found = fitted_.find(key);
    if (found != fitted_.end()) {
        return found->second;
    }
    // fit() runs before the entry is made, so nothing is stored if it throws.
    return fitted_[key] = fit();
}

double Cache::fittingPoints(const QString& text, double points, double width,
                            const QPaintDevice* device) {
    return fitted(text, points, width, device,
                  [&] { return fontfit::fittingPoints(text, points, width, device); });
}

}  // namespace fontfit

}  // namespace pylko
