// The program speaks English where the user's interface language is English, and Japanese,
// its own language, everywhere else and under the C and POSIX locales. ctest runs the first
// test once per environment (see CMakeLists.txt) and tells it through PYLKO_EXPECT_ENGLISH
// what it should find.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTranslator>

#include "app/translation.h"
#include "support/helptext.h"
#include "support/namedcase.h"
#include "support/uitesting.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/dialogs/resultswindow.h"
#include "ui/main/mainwindowfixture.h"

namespace {

TEST(Translation, FollowsTheInterfaceLanguageOfTheEnvironment) {
    const QByteArray expected = qgetenv("PYLKO_EXPECT_ENGLISH");
    ASSERT_FALSE(expected.isEmpty()) << "run by ctest, which sets the environment";
    const bool english = expected == "1";
    const QStringList languages = pylko::interfaceLanguages();
    const std::unique_ptr<QTranslator> translator(pylko::loadTranslation(*qApp, languages));
    EXPECT_EQ(translator != nullptr, english) << qPrintable(languages.join(u' '));
    HelpWindow help;
    EXPECT_EQ(help.windowTitle(), u"Morinta");
    EXPECT_EQ(help.backButton()->text(), english ? u"Back" : u"戻る");
    EXPECT_EQ(help.titleLabel()->text(), english ? u"Morinta: How to Play" : u"Morinta　遊び方");
}

// The loader by itself: the first language the program carries wins; Japanese before it
// keeps the program's own texts.
struct LoaderCase : testsupport::NamedCase {
    QStringList languages;
    bool english;
};

const LoaderCase kLoaderCases[] = {
    {{"japanese_first"}, {QStringLiteral("ja-JP"), QStringLiteral("en")}, false},
    {{"german_only"}, {QStringLiteral("de-DE"), QStringLiteral("de")}, false},
    {{"none"}, {}, false},
    {{"c"}, {QStringLiteral("C")}, false},
    {{"french_then_british"}, {QStringLiteral("fr-FR"), QStringLiteral("en-GB")}, true},
    {{"locale_name"}, {QStringLiteral("en_US.UTF-8")}, true},
};

class Loader : public testing::TestWithParam<LoaderCase> {};

TEST_P(Loader, TakesTheFirstLanguageItCarries) {
    const LoaderCase& c = GetParam();
    const std::unique_ptr<QTranslator> translator(pylko::loadTranslation(*qApp, c.languages));
    EXPECT_EQ(translator != nullptr, c.english) << qPrintable(c.languages.join(u' '));
}

INSTANTIATE_TEST_SUITE_P(Languages, Loader, testing::ValuesIn(kLoaderCases),
                         testsupport::CaseName{});

// English installed before the windows are made.
class EnglishScope {
protected:
    std::unique_ptr<QTranslator> english{pylko::loadTranslation(*qApp, {QStringLiteral("en")})};
};

class English : public EnglishScope, public MainWindowFixture {
protected:
    // Every visible label and button of `window` shows its text whole in its box.
    static void ExpectTextsFit(QWidget* window) {
        const QString name = window->metaObject()->className();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window) || label->text().isEmpty()) {
                continue;
            }
            const QString what = name + QStringLiteral(" label \"") + label->text() + u'"';
            // A box may reach past its parent's edge (the results' time column does): only
            // the part inside shows.
            const QRect shown = label->geometry() & label->parentWidget()->rect();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(shown.width()), shown.height()) << qPrintable(what);
            } else {
                EXPECT_LE(label->sizeHint().width(), shown.width()) << qPrintable(what);
                EXPECT_LE(label->sizeHint().height(), shown.height()) << qPrintable(what);
            }
        }
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(window)) {
                continue;
            }
            constexpr int kBevel = 4;  // each side
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * kBevel,
                      button->width())
                << qPrintable(name) << " button \"" << qPrintable(button->text()) << '"';
        }
    }
};

TEST_F(English, EveryWindowSpeaksEnglishAndItsTextsFit) {
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(form.windowTitle(), u"課題学習５(Quistal)");
    EXPECT_EQ(form.endButton()->text(), u"Quit");
    EXPECT_EQ(form.helpButton()->text(), u"Help");
    EXPECT_EQ(form.resultsButton()->text(), u"Scores");
    StartGame(4);
    Swap(0, 5);
    Swap(1, 2);
    EXPECT_EQ(form.moveCaption(1)->text(), u"Move 1");
    EXPECT_EQ(form.hitLabel(8)->text(), u"H");
    EXPECT_EQ(form.piece(0)->accessibleName(), u"Row 1, column 1: 6");
    ExpectTextsFit(&form);
    uitesting::SaveGrab(&form, QStringLiteral("english-mainWindow"));

    QTest::mouseClick(form.helpButton(), Qt::LeftButton);
    HelpWindow* help = form.helpWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(help->backButton()->accessibleName(), u"Back: close the help");
    for (int i = 0; i < 4; ++i) {
        const QString shown = helptext::Shown(help->paragraph(i));
        EXPECT_EQ(shown, HelpWindow::paragraphText(i));
        EXPECT_TRUE(shown.front().isLetter()) << "paragraph " << i << " is not translated";
    }
    helptext::ExpectParagraphsFitWithGaps(*help);
    ExpectTextsFit(help);
    uitesting::SaveGrab(help, QStringLiteral("english-helpWindow"));
    help->hide();

    bool inResults = false;
    StartGame(2);
    const double start = clock.now;
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->text(), u"Solved. Congratulations!");
        uitesting::SaveGrab(box, QStringLiteral("english-message"));
        uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
            inResults = true;
            EXPECT_EQ(w->windowTitle(), u"Morinta");
            EXPECT_EQ(w->nameLabel(*w->entryRow())->text(), u"Here!");
            EXPECT_EQ(w->bandLabel(1)->text(), u"3×3");
            EXPECT_EQ(w->resetButton()->accessibleName(), u"Reset: clear all scores");
            ExpectTextsFit(w);
            uitesting::SaveGrab(w, QStringLiteral("english-resultsWindow"));
            w->backButton()->click();
        });
        box->button(QMessageBox::Ok)->click();
    });
    clock.now = start + 30;
    SolveBoard();
    EXPECT_TRUE(inResults);
}

}  // namespace
