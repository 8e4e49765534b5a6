// SPDX-License-Identifier: MIT
// The results window in English: a game left out of the table told with its moves in their
// plural forms, on two lines that fit their place.
#include <gtest/gtest.h>

#include <memory>

#include <QAccessible>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTranslator>

#include "app/accessibility.h"
#include "app/translation.h"
#include "support/namedcase.h"
#include "support/recordbytes.h"
#include "support/uitesting.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

// An aggregate with a base class, so each case opens with a braced name for NamedCase, then the
// game as size, moves and seconds, then the expected first line.
struct LeftOutGame : testsupport::NamedCase {
    FinishedGame game;
    const char* line;
};

class EnglishLeftOut : public testing::TestWithParam<LeftOutGame> {
protected:
    // Loaded as the fixture is built, so the English texts are in place before the test body makes
    // the window.
    std::unique_ptr<QTranslator> english{pylko::loadTranslation(*qApp, {QStringLiteral("en")})};
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared below it.
    QString path = dir.filePath(QStringLiteral("pylko.rnk"));
};

TEST_P(EnglishLeftOut, IsToldInEnglishOnTwoLinesThatFit) {
    ASSERT_NE(english, nullptr);
    accessibility::install();
    // Fifteen games of one move in one second: no game can enter.
    ASSERT_TRUE(testsupport::writeFile(path, testsupport::record("best", 1, 1).repeated(15)));
    ResultsWindow w(GetParam().game, path);
    // The file is read after the constructor returns, and only the read table shows that the game
    // does not rank.
    ASSERT_TRUE(uitesting::WaitUntilRead(&w));
    w.show();
    QLabel* line = uitesting::Named<QLabel>(w, "notEnteredLabel");
    ASSERT_TRUE(line->isVisible());
    const QString expected = QString::fromLatin1(GetParam().line);
    EXPECT_EQ(line->text(), expected + u"\nIt did not make the top five."_qs);
    // The label breaks the sentences with a newline where the description has a space, and the
    // table follows in the same text.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&w)
                    ->text(QAccessible::Description)
                    .startsWith(expected + u" It did not make the top five. 2×2: 1. best"_qs));
    // right() is the last column inside the label, so a strict comparison keeps it clear of the
    // button.
    EXPECT_LT(line->geometry().right(), uitesting::Named<QPushButton>(w, "backButton")->x());
    const QFontMetricsF metrics(line->font());
    for (const QString& text : line->text().split(u'\n')) {
        EXPECT_LE(metrics.horizontalAdvance(text), line->contentsRect().width())
            << text.toStdString();
    }
    EXPECT_LE(2 * metrics.lineSpacing(), line->contentsRect().height());
    uitesting::SaveGrab(&w, QStringLiteral("english-resultsWindow-left-out-") +
                                QString::fromLatin1(GetParam().name));
}

// One move checks the singular, the others the plural. The times carry into minutes and hours: 75
// s is 0:01:15, 3601 s is 1:00:01, and 32767 s is 9 hours (32400 s) and 367 s more, so 9:06:07.
INSTANTIATE_TEST_SUITE_P(
    Games, EnglishLeftOut,
    testing::Values(LeftOutGame{{"OneMove"}, {3, 1, 75}, "This game: 1 move, 0:01:15."},
                    LeftOutGame{{"TwoMoves"}, {2, 2, 3601}, "This game: 2 moves, 1:00:01."},
                    LeftOutGame{
                        {"Longest"}, {4, 32767, 32767}, "This game: 32767 moves, 9:06:07."}),
    testsupport::CaseName{});

}  // namespace
