// SPDX-License-Identifier: MIT
// Checks of the help window's paragraphs, in whatever language it shows them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QImage>
#include <QLabel>
#include <QTextDocumentFragment>

#include "support/uitesting.h"
#include "ui/dialogs/helpwindow.h"

namespace pylko {

namespace helptext {

// Paragraph i (0 .. 3) of a help window, as a reader finds it: the window's paragraphs in
// their order.
inline QLabel* Paragraph(const QWidget* help, int i) {
    return help->findChildren<QLabel*>(QStringLiteral("paragraph")).at(i);
}

// A paragraph's text as a reader sees it, without its markup.
inline QString Shown(const QLabel* paragraph) {
    return QTextDocumentFragment::fromHtml(paragraph->text()).toPlainText();
}

// For every row of `image`, whether any pixel in columns [left, right) differs from
// `background`: the rows that carry ink.
inline std::vector<bool> InkRows(const QImage& image, int left, int right, QRgb background) {
    std::vector<bool> ink(image.height(), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(0, left); x < std::min(right, image.width()) && !ink[y]; ++x) {
            ink[y] = (image.pixel(x, y) & 0xFFFFFF) != background;
        }
    }
    return ink;
}

// On a picture of the whole window: every paragraph shows its last line whole, inside the
// window and clear of Back, and the blank band between one paragraph's last line and the
// next paragraph's first is at least `minimumGap` pixels high (the designed boxes are 7 apart).
// Measured in the picture's own pixels, at whatever device pixel ratio it has.
inline void ExpectParagraphsApartOnPicture(HelpWindow& help, int minimumGap = 7) {
    const QImage picture = help.grab().toImage();
    const double ratio = picture.devicePixelRatio();
    const auto device = [ratio](int logical) {
        return static_cast<int>(std::lround(logical * ratio));
    };
    const QLabel* first = Paragraph(&help, 0);
    const QRgb background = uitesting::MajorityColour(picture, picture.rect()) & 0xFFFFFF;
    const std::vector<bool> ink =
        InkRows(picture, device(first->x()), device(first->x() + first->width()), background);
    for (int i = 0; i < 4; ++i) {
        const QLabel* p = Paragraph(&help, i);
        EXPECT_LE(p->heightForWidth(p->width()), p->height()) << "paragraph " << i << " is cut";
        if (i == 3) {
            break;
        }
        // Up from the next paragraph's first line to the last ink above it.
        const int next = Paragraph(&help, i + 1)->y();
        int firstInk = device(next);
        while (firstInk < picture.height() && !ink[firstInk]) {
            ++firstInk;
        }
        int lastInkAbove = firstInk - 1;
        while (lastInkAbove >= 0 && !ink[lastInkAbove]) {
            --lastInkAbove;
        }
        EXPECT_GE(firstInk - lastInkAbove - 1, device(minimumGap))
            << "between paragraphs " << i << " and " << i + 1 << " (device pixel ratio " << ratio
            << ")";
    }
    // The last paragraph's text, in its own picture, stays out of Back's corner.
    const QLabel* last = Paragraph(&help, 3);
    const QImage own = const_cast<QLabel*>(last)->grab().toImage();
    const QRect back =
        uitesting::Named<QPushButton>(help, "backButton")->geometry().translated(-last->pos());
    const QRect corner(device(back.x()), device(back.y()), device(back.width()),
                       device(back.height()));
    const QRgb lastBackground = uitesting::MajorityColour(own, own.rect()) & 0xFFFFFF;
    const std::vector<bool> underBack =
        InkRows(own, corner.left(), corner.right() + 1, lastBackground);
    for (int y = std::max(0, corner.top()); y <= std::min(corner.bottom(), own.height() - 1); ++y) {
        EXPECT_FALSE(underBack[y]) << "the last paragraph runs under Back at row " << y;
    }
    EXPECT_LE(last->y() + last->heightForWidth(last->width()), help.height());
}

}  // namespace helptext

}  // namespace pylko
