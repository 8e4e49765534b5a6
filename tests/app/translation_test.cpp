// SPDX-License-Identifier: MIT
// The program speaks Japanese, its own language, where the user reads Japanese and under the
// C and POSIX locales, and English everywhere else: where English comes first, or where no
// language the user reads has a translation. ctest runs the first test once per environment
// (see CMakeLists.txt) and tells it through PYLKO_EXPECT_ENGLISH what it should find.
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

using namespace pylko;

namespace {

// Follows the interface language from the environment to the screen: the locale variables give a
// list of languages, that list and the translations carried give one translation or none, and the
// loader installs it before windows are built and their texts read. Two parameter tables drive the
// first two steps with plain values, leaving the process environment alone. The loader's result is
// held by a unique_ptr and is null for Japanese. Destroying a QTranslator removes it from the
// application, so it has to live while windows are built, and its end gives later tests Japanese
// again.
TEST(Translation, FollowsTheInterfaceLanguageOfTheEnvironment) {
    const QByteArray expected = qgetenv("PYLKO_EXPECT_ENGLISH");
    ASSERT_FALSE(expected.isEmpty()) << "run by ctest, which sets the environment";
    // Only "1" means English; another non-empty value means Japanese is expected.
    const bool english = expected == "1";
    const QStringList languages = pylko::interfaceLanguages();
    // Declared before the window, so the translation is in place when the window sets its texts
    // and goes only after the window has gone.
    const std::unique_ptr<QTranslator> translator(pylko::loadTranslation(*qApp, languages));
    EXPECT_EQ(translator != nullptr, english) << qPrintable(languages.join(u' '));
    HelpWindow help;
    EXPECT_EQ(help.windowTitle(), u"Morinta");
    EXPECT_EQ(uitesting::Named<QPushButton>(help, "backButton")->text(),
              english ? u"Back" : u"戻る");
    EXPECT_EQ(uitesting::Named<QLabel>(help, "title")->text(),
              english ? u"Morinta: How to Play" : u"Morinta　遊び方");
}

// The choice by itself, over the translations the program carries and over a wider set.
struct ChoiceCase : testsupport::NamedCase {
    QStringList languages;
    QStringList carried;
    const char* expected;  // "" for Japanese
};

// These two lists stand above the table because its rows copy them during static initialization,
// which runs from top to bottom within a file.
const QStringList kCarried{QStringLiteral("en")};
// German stands before English here so that the order of this list can be told from the user's:
// for a user reading fr, en, de the table expects "en", the user's first match, not "de", the
// first one carried.
const QStringList kWider{QStringLiteral("de"), QStringLiteral("en")};

// Japanese ends the search wherever it is reached before a carried language: fr-FR then ja stays
// Japanese though English is carried. A list that runs out without a match falls back to English,
// as de-DE then de does over kCarried, but only if English is carried: fr over no translations
// stays Japanese. An empty list and the C locale also mean Japanese, with no fallback to English.
const ChoiceCase kChoiceCases[] = {
    {{"japanese_first"}, {QStringLiteral("ja-JP"), QStringLiteral("en")}, kCarried, ""},
    {{"japanese_after_french"}, {QStringLiteral("fr-FR"), QStringLiteral("ja")}, kCarried, ""},
    {{"english"}, {QStringLiteral("en_US.UTF-8")}, kCarried, "en"},
    {{"french_then_british"}, {QStringLiteral("fr-FR"), QStringLiteral("en-GB")}, kCarried, "en"},
    {{"french_only"}, {QStringLiteral("fr_FR.UTF-8")}, kCarried, "en"},
    {{"german_only"}, {QStringLiteral("de-DE"), QStringLiteral("de")}, kCarried, "en"},
    {{"german_carried"}, {QStringLiteral("de_DE.UTF-8"), QStringLiteral("en")}, kWider, "de"},
    {{"first_carried_wins"},
     {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("de")},
     kWider,
     "en"},
    {{"none"}, {}, kCarried, ""},
    {{"c"}, {QStringLiteral("C")}, kCarried, ""},
    {{"no_english_carried"}, {QStringLiteral("fr")}, {}, ""},
};

class Choice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choice, TakesTheFirstLanguageCarriedElseEnglishUnlessJapaneseComesFirst) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(pylko::translationFor(c.languages, c.carried), QLatin1String(c.expected))
        << qPrintable(c.languages.join(u' '));
}

INSTANTIATE_TEST_SUITE_P(Languages, Choice, testing::ValuesIn(kChoiceCases),
                         testsupport::CaseName{});

// The loader installs what the choice picks among the translations built in.
TEST(Translation, LoadsEnglishForALanguageWithoutATranslation) {
    for (const QStringList& languages :
         {QStringList{QStringLiteral("fr_FR.UTF-8")}, QStringList{QStringLiteral("de-DE")},
          QStringList{QStringLiteral("en-GB")}}) {
        // Lives for one turn of the loop, so each language starts with no translation left over
        // from the one before.
        const std::unique_ptr<QTranslator> translator(pylko::loadTranslation(*qApp, languages));
        ASSERT_NE(translator, nullptr) << qPrintable(languages.join(u' '));
        // The translator reports the language of the file it loaded, so en-GB, too, is served by
        // plain "en".
        EXPECT_EQ(translator->language(), u"en");
        // The temporary window lasts until the end of the full expression, long enough for its
        // button's text to be compared.
        EXPECT_EQ(uitesting::Named<QPushButton>(HelpWindow(), "backButton")->text(), u"Back");
    }
    for (const QStringList& languages :
         {QStringList{}, QStringList{QStringLiteral("ja_JP.UTF-8"), QStringLiteral("en")}}) {
        EXPECT_EQ(pylko::loadTranslation(*qApp, languages), nullptr);
        // Reads Japanese only because the translators of the loop above have been destroyed and so
        // removed.
        EXPECT_EQ(uitesting::Named<QPushButton>(HelpWindow(), "backButton")->text(), u"戻る");
    }
}

// An interface that stays Japanese never looks at the translations the program carries.
TEST(Translation, LooksForTranslationsOnlyWhereALanguageLeavesAChoice) {
    struct Case {
        QStringList languages;
        // How often the loader may ask for the list of carried translations: with fr and de it
        // asks once for the whole list, not once for each language.
        int looks;
    };
    for (const Case& c :
         {Case{{}, 0}, Case{{QStringLiteral("ja_JP.UTF-8")}, 0}, Case{{QStringLiteral("C")}, 0},
          Case{{QStringLiteral("ja"), QStringLiteral("en")}, 0},
          Case{{QStringLiteral("fr"), QStringLiteral("de")}, 1}}) {
        int looks = 0;
        // The third argument stands in for the loader's own lookup; it counts the call and then
        // returns the real list, so the choice itself comes out as usual.
        const std::unique_ptr<QTranslator> translator(
            pylko::loadTranslation(*qApp, c.languages, [&looks] {
                ++looks;
                return pylko::carriedTranslations();
            }));
        EXPECT_EQ(looks, c.looks) << qPrintable(c.languages.join(u' '));
    }
}

// The environment read as the C library reads it: LC_ALL over LC_MESSAGES over LANG for the
// messages locale, LANGUAGE's list first unless that locale is C or POSIX.
struct EnvironmentCase : testsupport::NamedCase {
    // Filled by position in the table: LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
    pylko::LocaleVariables variables;
    QStringList languages;
};

// In "fr:de::en" the empty entry between the colons is dropped, and LANG's ja_JP.UTF-8 is not
// added behind the list. C.UTF-8 counts as C, so it silences LANGUAGE as well. Codeset and
// territory stay in the result, as in "fr_FR.UTF-8"; matching them to a translation is left to the
// choice.
const EnvironmentCase kEnvironmentCases[] = {
    {{"nothing"}, {}, {}},
    {{"lang"}, {"", "", "", "fr_FR.UTF-8"}, {QStringLiteral("fr_FR.UTF-8")}},
    {{"lc_messages_over_lang"},
     {"", "", "de_DE.UTF-8", "ja_JP.UTF-8"},
     {QStringLiteral("de_DE.UTF-8")}},
    {{"lc_all_over_lc_messages"},
     {"", "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8"},
     {QStringLiteral("en_US.UTF-8")}},
    {{"language_list"},
     {"fr:de::en", "", "", "ja_JP.UTF-8"},
     {QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("en")}},
    {{"lang_c"}, {"en", "", "", "C"}, {}},
    {{"lc_all_c_over_english_lc_messages"}, {"en", "C", "en_US.UTF-8", "en_US.UTF-8"}, {}},
    {{"lc_all_posix"}, {"en", "POSIX", "", "en_US.UTF-8"}, {}},
    {{"lc_all_c_utf8"}, {"en", "C.UTF-8", "", ""}, {}},
    {{"lc_messages_c_over_lang"}, {"en", "", "C", "en_US.UTF-8"}, {}},
};

class Environment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(Environment, GivesTheInterfaceLanguagesTheLocaleVariablesName) {
    EXPECT_EQ(pylko::interfaceLanguages(GetParam().variables), GetParam().languages);
}

INSTANTIATE_TEST_SUITE_P(Languages, Environment, testing::ValuesIn(kEnvironmentCases),
                         testsupport::CaseName{});

// English installed before the windows are made.
class EnglishScope {
protected:
    std::unique_ptr<QTranslator> english{pylko::loadTranslation(*qApp, {QStringLiteral("en")})};
};

// The order of the bases matters: they are built from left to right, so the translator is
// installed before the fixture makes its main window, and it is destroyed after it. As a member of
// this class it would come too late for that window.
class English : public EnglishScope, public MainWindowFixture {
protected:
    // Every visible label and button of `window` shows its text whole in its box.
    static void ExpectTextsFit(QWidget* window) {
        const QString name = window->metaObject()->className();
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // isVisibleTo leaves out labels hidden within the window, whether or not the window
            // itself is on the screen.
            if (!label->isVisibleTo(window) || label->text().isEmpty()) {
                continue;
            }
            const QString what = name + QStringLiteral(" label \"") + label->text() + u'"';
            // A box may reach past its parent's edge (the results' time column does): only
            // the part inside shows.
            const QRect shown = label->geometry() & label->parentWidget()->rect();
            // A wrapped label can trade width for height, so only the height it needs at the width
            // shown is checked; one that does not wrap has to fit both ways.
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
            // A caption 40 pixels wide needs a button of at least 48.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * kBevel,
                      button->width())
                << qPrintable(name) << " button \"" << qPrintable(button->text()) << '"';
        }
    }
};

TEST_F(English, EveryWindowSpeaksEnglishAndItsTextsFit) {
    ASSERT_NE(english, nullptr);
    // The main window's title is expected to be the same under English as under Japanese.
    EXPECT_EQ(mainWindow.windowTitle(), u"課題学習５(Quistal)");
    EXPECT_EQ(uitesting::Named<QPushButton>(mainWindow, "endButton")->text(), u"Quit");
    EXPECT_EQ(uitesting::Named<QPushButton>(mainWindow, "helpButton")->text(), u"Help");
    EXPECT_EQ(uitesting::Named<QPushButton>(mainWindow, "resultsButton")->text(), u"Scores");
    startGame(4);
    swap(0, 5);
    swap(1, 2);
    EXPECT_EQ(uitesting::Only<HistoryPanel>(mainWindow)->moveCaption(1)->text(), u"Move 1");
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->hitLabel(8)->text(), u"H");
    // The first swap brings the 6 to the first square and the second leaves that square alone, so
    // the name gives both the place and the number now there.
    EXPECT_EQ(uitesting::Only<BoardView>(mainWindow)->piece(0)->accessibleName(),
              u"Row 1, column 1: 6");
    ExpectTextsFit(&mainWindow);
    uitesting::SaveGrab(&mainWindow, QStringLiteral("english-mainWindow"));

    QTest::mouseClick(uitesting::Named<QPushButton>(mainWindow, "helpButton"), Qt::LeftButton);
    HelpWindow* help = uitesting::OpenWindow<HelpWindow>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    EXPECT_EQ(uitesting::Named<QPushButton>(*help, "backButton")->accessibleName(),
              u"Back: close the help");
    for (int i = 0; i < 4; ++i) {
        const QString shown = helptext::Shown(helptext::Paragraph(help, i));
        EXPECT_EQ(shown, HelpWindow::paragraphText(i));
        EXPECT_TRUE(shown.front().isLetter()) << "paragraph " << i << " is not translated";
    }
    helptext::ExpectParagraphsApartOnPicture(*help);
    ExpectTextsFit(help);
    uitesting::SaveGrab(help, QStringLiteral("english-helpWindow"));
    help->hide();

    // The checks on the results window sit in nested callbacks that would be skipped silently if a
    // dialog never opened; this flag, tested at the end, turns that into a failure.
    bool inResults = false;
    startGame(2);
    const double start = clock.now;
    // Set up before the board is solved, because the dialogs open during solveBoard and have to be
    // answered there for it to return.
    uitesting::WhenModalOpens<QMessageBox>([&](QMessageBox* box) {
        EXPECT_EQ(box->text(), u"Solved. Congratulations!");
        uitesting::SaveGrab(box, QStringLiteral("english-message"));
        // Likewise set up before OK is clicked, since the results window follows the message.
        uitesting::WhenModalOpens<ResultsWindow>([&](ResultsWindow* w) {
            inResults = true;
            EXPECT_EQ(w->windowTitle(), u"Morinta");
            // entryRow is dereferenced unchecked, so this relies on the game just solved having
            // earned a row.
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "nameLabel", *w->session().entryRow())->text(),
                      u"Here!");
            EXPECT_EQ(uitesting::Named<QLabel>(*w, "bandLabel", 1)->text(), u"3×3");
            EXPECT_EQ(uitesting::Named<QPushButton>(*w, "resetButton")->accessibleName(),
                      u"Reset: clear all scores");
            ExpectTextsFit(w);
            uitesting::SaveGrab(w, QStringLiteral("english-resultsWindow"));
            // Closes the results window, so that the modal wait ends and the test can go on.
            uitesting::Named<QPushButton>(*w, "backButton")->click();
        });
        box->button(QMessageBox::Ok)->click();
    });
    clock.now = start + 30;
    solveBoard();
    EXPECT_TRUE(inResults);
}

}  // namespace
