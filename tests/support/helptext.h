// Checks of the help window's paragraphs, in whatever language it shows them.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextDocumentFragment>

#include "ui/dialogs/helpwindow.h"

namespace helptext {

// A paragraph's text as a reader sees it, without its markup.
inline QString Shown(const QLabel* paragraph) {
    return QTextDocumentFragment::fromHtml(paragraph->text()).toPlainText();
}

// Every paragraph shows its last line whole, and a visible gap stays between one
// paragraph's last line and the next paragraph.
inline void ExpectParagraphsFitWithGaps(const HelpWindow& help) {
    constexpr int kVisibleGap = 5;  // pixels; the designed gap is 7
    for (int i = 0; i < 4; ++i) {
        const QLabel* p = help.paragraph(i);
        const int needed = p->heightForWidth(p->width());
        EXPECT_LE(needed, p->height()) << "paragraph " << i << " is cut";
        if (i < 3) {
            EXPECT_LE(p->y() + needed + kVisibleGap, help.paragraph(i + 1)->y())
                << "paragraph " << i << " touches the next";
        }
    }
    const QLabel* last = help.paragraph(3);
    EXPECT_LE(last->y() + last->heightForWidth(last->width()), help.height());
}

}  // namespace helptext
