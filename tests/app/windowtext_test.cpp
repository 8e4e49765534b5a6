// SPDX-License-Identifier: MIT
// The dialogs' text in either language and at any line pitch: the help's paragraphs never
// collide, the results' times read at full width and fit, and a screen reader tells the two
// windows apart. ctest runs this suite at the designed 96 DPI, at 120 DPI (device pixel ratio
// 1.25), and at 100 DPI unscaled, where the font's line pitch is 18 pixels instead of 17, as
// under Wayland. The pictures are measured, and saved for a person to look at.
#include <gtest/gtest.h>

#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "app/translation.h"
#include "support/helptext.h"
#include "support/namedcase.h"
#include "support/uitesting.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"

using namespace pylko;

namespace {

struct LanguageCase : testsupport::NamedCase {
    QStringList languages;  // none: Japanese
};

const LanguageCase kLanguages[] = {
    {{"japanese"}, {}},
    {{"english"}, {QStringLiteral("en")}},
};

// Where the screen is, as the pictures' names tell it.
QString ScreenName() {
    const QByteArray dpi = qgetenv("QT_FONT_DPI");
    QString name = dpi.isEmpty() ? QStringLiteral("96dpi") : QString::fromLatin1(dpi + "dpi");
    if (qgetenv("QT_ENABLE_HIGHDPI_SCALING") == "0") {
        name += QStringLiteral("-unscaled");
    }
    return name;
}

class Dialogs : public testing::TestWithParam<LanguageCase> {
protected:
    std::unique_ptr<QTranslator> translator{pylko::loadTranslation(*qApp, GetParam().languages)};

    QString PictureName(const char* window) const {
        return QStringLiteral("%1-%2-%3")
            .arg(QLatin1String(window), QLatin1String(GetParam().name), ScreenName());
    }
};

using HelpLayout = Dialogs;
using ResultsText = Dialogs;

TEST_P(HelpLayout, ParagraphsStandAtTheirDesignedTopsOrLowerAndApartAndClearOfBack) {
    ASSERT_EQ(translator != nullptr, !GetParam().languages.isEmpty());
    HelpWindow help;
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    const int designedTops[4] = {56, 120, 280, 440};  // pixels: 840, 1800, 4200, 6600 twips
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(helptext::Paragraph(&help, i)->y(), designedTops[i]) << "paragraph " << i;
    }
    helptext::ExpectParagraphsApartOnPicture(help);
    uitesting::SaveGrab(&help, PictureName("helpWindow"));
}

// What a screen reader reads when the help opens: the four paragraphs as shown, then every key
// the game answers to; the keys are not on the screen.
TEST_P(HelpLayout, ItsDescriptionReadsTheParagraphsThenTheKeys) {
    HelpWindow help;
    QStringList expected;
    for (int i = 0; i < 4; ++i) {
        expected << helptext::Shown(helptext::Paragraph(&help, i)).trimmed();
    }
    const QString keys = HelpWindow::keysText();
    expected << keys << HelpWindow::playKeysText();
    EXPECT_EQ(help.accessibleDescription(), expected.join(u'\n'));
    const QStringList named = GetParam().languages.isEmpty()
                                  ? QStringList{u"Tab"_qs,
                                                u"矢印キー"_qs,
                                                u"Space"_qs,
                                                u"Enter"_qs,
                                                u"アプリケーションキー"_qs,
                                                u"Shift+F10"_qs,
                                                u"T キー"_qs,
                                                u"Escape"_qs}
                                  : QStringList{u"Tab"_qs,
                                                u"arrow keys"_qs,
                                                u"Space"_qs,
                                                u"Enter"_qs,
                                                u"menu key"_qs,
                                                u"Shift+F10"_qs,
                                                u"T reads out the time and the number of moves"_qs,
                                                u"Escape"_qs};
    for (const QString& key : named) {
        EXPECT_TRUE(keys.contains(key)) << qPrintable(key);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(helptext::Shown(helptext::Paragraph(&help, i)).contains(keys));
    }
}

// The help's texts are no labels: Orca reads a label of three space-separated words or more
// when a window opens, ahead of the window's description, which already holds every
// paragraph. The title is the window's heading and each paragraph a paragraph of its text.
TEST_P(HelpLayout, ItsTextsAreAHeadingAndParagraphsNotLabelsToBeReadTwice) {
    HelpWindow help;
    help.show();
    const QAccessibleInterface* title =
        QAccessible::queryAccessibleInterface(uitesting::Named<QLabel>(help, "title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->role(), QAccessible::Heading);
    EXPECT_EQ(title->text(QAccessible::Name), uitesting::Named<QLabel>(help, "title")->text());
    for (int i = 0; i < 4; ++i) {
        const QAccessibleInterface* paragraph =
            QAccessible::queryAccessibleInterface(helptext::Paragraph(&help, i));
        ASSERT_NE(paragraph, nullptr);
        EXPECT_EQ(paragraph->role(), QAccessible::Paragraph) << "paragraph " << i;
        EXPECT_EQ(paragraph->text(QAccessible::Name),
                  helptext::Shown(helptext::Paragraph(&help, i)).trimmed())
            << "paragraph " << i;
    }
    for (QLabel* label : help.findChildren<QLabel*>()) {
        EXPECT_NE(QAccessible::queryAccessibleInterface(label)->role(), QAccessible::StaticText)
            << qPrintable(label->text());
    }
}

// The time column's digits are the moves column's, at full width, and every time fits inside
// the window; the window's name tells it from the help, whose title is the same.
TEST_P(ResultsText, TimesReadAtTheMovesDigitsWidthAndFit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pylko.rnk"));
    {
        ResultsWindow first(FinishedGame{2, 8, 32767}, path);
        ASSERT_TRUE(uitesting::WaitUntilRead(&first));
        // Back stores the longest time there is, 9:06:07.
        uitesting::Named<QPushButton>(first, "backButton")->click();
    }
    ResultsWindow results(FinishedGame{3, 120, 5}, path);
    ASSERT_TRUE(uitesting::WaitUntilRead(&results));
    results.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&results));
    const QLabel* time = uitesting::Named<QLabel>(results, "timeLabel", 0);
    const QLabel* moves = uitesting::Named<QLabel>(results, "movesLabel", 0);
    ASSERT_EQ(time->text(), u"9:06:07");
    for (const QChar digit : QStringLiteral("0123456789")) {
        EXPECT_EQ(QFontMetricsF(time->font()).boundingRect(digit).width(),
                  QFontMetricsF(moves->font()).boundingRect(digit).width())
            << "digit " << digit.toLatin1();
    }
    for (int row = 0; row < ResultsWindow::kRows; ++row) {
        const QLabel* label = uitesting::Named<QLabel>(results, "timeLabel", row);
        const QRect shown = label->geometry() & results.rect();
        EXPECT_LE(label->sizeHint().width(), shown.width()) << "row " << row;
    }
    // The moves read as moves, whole in their column; Japanese on the designed screen keeps
    // the designed size.
    const QLabel* emptySlot =
        uitesting::Named<QLabel>(results, "movesLabel", ResultsWindow::kRows - 1);
    EXPECT_EQ(emptySlot->text(), GetParam().languages.isEmpty() ? u" 1000回" : u" 1000 moves");
    EXPECT_LE(QFontMetricsF(emptySlot->font()).horizontalAdvance(emptySlot->text()),
              emptySlot->contentsRect().width());
    if (GetParam().languages.isEmpty() && ScreenName() == u"96dpi") {
        EXPECT_EQ(emptySlot->font().pointSizeF(), 14.25);
    }
    const QString help = HelpWindow().accessibleName();
    EXPECT_EQ(results.windowTitle(), u"Morinta");
    EXPECT_NE(results.accessibleName(), help);
    EXPECT_EQ(help, GetParam().languages.isEmpty() ? u"Morinta 説明" : u"Morinta Help");
    EXPECT_EQ(results.accessibleName(),
              GetParam().languages.isEmpty() ? u"Morinta 成績" : u"Morinta Scores");
    uitesting::SaveGrab(&results, PictureName("resultsWindow"));
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpLayout, testing::ValuesIn(kLanguages),
                         testsupport::CaseName{});
INSTANTIATE_TEST_SUITE_P(Languages, ResultsText, testing::ValuesIn(kLanguages),
                         testsupport::CaseName{});

// Where the font's lines are as high as the design's, the window is as designed: every
// paragraph at its designed top, Back at its place, the window its designed size.
TEST(HelpLayoutAsDesigned, JapaneseAtTheDesignedPitchChangesNothing) {
    HelpWindow help;
    if (QFontMetrics(helptext::Paragraph(&help, 0)->font()).lineSpacing() != 17) {
        GTEST_SKIP() << "the font's line pitch is not the designed one here";
    }
    const int designedTops[4] = {56, 120, 280, 440};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(helptext::Paragraph(&help, i)->y(), designedTops[i]) << "paragraph " << i;
    }
    EXPECT_EQ(uitesting::Named<QPushButton>(help, "backButton")->geometry(),
              QRect(232, 472, 81, 33));
    EXPECT_EQ(help.size(), QSize(323, 511));
}

}  // namespace
