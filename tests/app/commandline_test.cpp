// SPDX-License-Identifier: MIT
// The command line: what each form of arguments asks for, the texts it prints, and the faults
// it reports instead of starting the game.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTranslator>

#include "app/commandline.h"
#include "app/translation.h"

using namespace pylko;

namespace {

using Request = pylko::CommandLine::Request;

// Puts a program path in front, because the parser takes the first element as the program's name
// and reads the options after it. The directory in that path also lets the help test check that
// only the bare name is printed.
QStringList Arguments(std::initializer_list<const char*> given) {
    QStringList arguments{QStringLiteral("/usr/games/pylko")};
    for (const char* argument : given) {
        arguments << QString::fromUtf8(argument);
    }
    return arguments;
}

TEST(CommandLine, ReadsWhatTheArgumentsAskFor) {
    const struct {
        const char* name;
        std::initializer_list<const char*> arguments;
        Request outcome;
        int boardSize;
    } cases[] = {
        {"nothing opens the window without a game", {}, Request::Play, 0},
        {"--size N starts that game", {"--size", "2"}, Request::Play, 2},
        {"--size=N too", {"--size=3"}, Request::Play, 3},
        {"one dash too", {"-size", "4"}, Request::Play, 4},
        {"the last size given counts", {"--size", "2", "--size", "4"}, Request::Play, 4},
        {"Qt's options with values are let through",
         {"-platform", "offscreen", "--size", "3", "-display", ":5", "-style", "Fusion"},
         Request::Play,
         3},
        {"Qt's options without values too", {"-reverse", "-sync"}, Request::Play, 0},
        {"--help", {"--help"}, Request::Help, 0},
        {"-h", {"-h"}, Request::Help, 0},
        {"the help comes before a fault of the size", {"--size", "9", "--help"}, Request::Help, 0},
        {"--version", {"--version"}, Request::Version, 0},
        {"-v", {"-v"}, Request::Version, 0},
        {"a size of 1", {"--size", "1"}, Request::Error, 0},
        {"a size of 5", {"--size", "5"}, Request::Error, 0},
        {"a size that is no number", {"--size", "three"}, Request::Error, 0},
        {"a size with more than its digit", {"--size", "3x3"}, Request::Error, 0},
        // The size is the one digit itself, in no other form that a number parser would take.
        {"a size with a leading zero", {"--size", "03"}, Request::Error, 0},
        {"a size with a plus sign", {"--size", "+3"}, Request::Error, 0},
        {"a size after a space", {"--size", " 3"}, Request::Error, 0},
        {"a size before a space", {"--size=3 "}, Request::Error, 0},
        {"a size in hexadecimal", {"--size", "0x3"}, Request::Error, 0},
        {"a size with a decimal point", {"--size", "3.0"}, Request::Error, 0},
        {"a size in full-width digits", {"--size", "３"}, Request::Error, 0},
        {"an empty size", {"--size="}, Request::Error, 0},
        {"a size without its value", {"--size"}, Request::Error, 0},
        {"an unknown option", {"--bogus"}, Request::Error, 0},
        {"an unknown one-letter option", {"-x"}, Request::Error, 0},
        {"an argument that is no option", {"3"}, Request::Error, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pylko::CommandLine line = pylko::parseCommandLine(Arguments(c.arguments));
        EXPECT_EQ(line.outcome, c.outcome);
        EXPECT_EQ(line.boardSize, c.boardSize);
        EXPECT_EQ(line.message.isEmpty(), c.outcome == Request::Play);
    }
}

// A fault names what was wrong, with the option as it was typed, and where to read more, on
// lines of their own, in the language of the help: Japanese, and with an English translator
// English.
TEST(CommandLine, SaysWhatWasWrongInTheLanguageOfTheHelp) {
    const struct {
        const char* name;
        std::initializer_list<const char*> arguments;
        const char* japanese;
        const char* english;
    } cases[] = {
        {"a size out of range",
         {"--size", "5"},
         "盤の大きさは 2、3、4 のどれかです（'5' ではなく）。",
         "the size must be 2, 3 or 4, not '5'."},
        {"a size without its value",
         {"--size"},
         "'--size' の後に値がありません。",
         "'--size' needs a value."},
        {"one dash, without its value",
         {"-size"},
         "'-size' の後に値がありません。",
         "'-size' needs a value."},
        {"an unknown option",
         {"--bogus"},
         "'--bogus' というオプションはありません。",
         "unknown option '--bogus'."},
        {"an unknown option with a value",
         {"--bogus=1"},
         "'--bogus' というオプションはありません。",
         "unknown option '--bogus'."},
        {"an unknown option after a size",
         {"--size", "3", "-x"},
         "'-x' というオプションはありません。",
         "unknown option '-x'."},
        {"a value where none is taken",
         {"--help=yes"},
         "'--help' は値をとりません。",
         "'--help' takes no value."},
        {"an argument that is no option",
         {"extra"},
         "余分な引数 'extra' があります。",
         "unexpected argument 'extra'."},
    };
    const auto check = [&cases](bool english) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const QString message = pylko::parseCommandLine(Arguments(c.arguments)).message;
            const QString detail = QString::fromUtf8(english ? c.english : c.japanese);
            const QString more = english ? u"Try 'pylko --help' for more information."_qs
                                         : u"詳しくは 'pylko --help' を見てください。"_qs;
            EXPECT_EQ(message, QStringLiteral("pylko: %1\n%2\n").arg(detail, more));
        }
    };
    check(false);
    const std::unique_ptr<QTranslator> translator(
        pylko::loadTranslation(*qApp, {QStringLiteral("en")}));
    ASSERT_NE(translator, nullptr);
    check(true);
}

TEST(CommandLine, TheVersionIsTheProgramsOwn) {
    // PYLKO_VERSION has to be a string literal, since the three neighbouring literals are joined
    // into one at compile time.
    EXPECT_EQ(pylko::parseCommandLine(Arguments({"--version"})).message,
              QStringLiteral("pylko " PYLKO_VERSION "\n"));
}

// The help names the program as installed, whatever path started it, lists our options and
// none of Qt's, in Japanese and with an English translator in English.
TEST(CommandLine, TheHelpListsTheOptionsInTheProgramsLanguage) {
    // Has to be read before the translator is loaded below; the Japanese text is what the parser
    // gives without one.
    const QString japanese = pylko::parseCommandLine(Arguments({"--help"})).message;
    EXPECT_TRUE(japanese.startsWith(u"使い方: pylko [オプション]\n")) << qPrintable(japanese);
    for (const char* listed : {"-h, --help", "-v, --version", "--size <N>", "N×N"}) {
        EXPECT_TRUE(japanese.contains(QString::fromUtf8(listed))) << listed;
    }
    // Qt's options are accepted, as the first test shows with -platform, yet stay out of the list.
    EXPECT_FALSE(japanese.contains(u"--platform"));
    EXPECT_FALSE(japanese.contains(u"/usr/games"));

    // Owned by the test: destroying a QTranslator removes it from the application, so the English
    // texts end with this test.
    const std::unique_ptr<QTranslator> english(
        pylko::loadTranslation(*qApp, {QStringLiteral("en")}));
    ASSERT_NE(english, nullptr);
    const QString translated = pylko::parseCommandLine(Arguments({"--help"})).message;
    EXPECT_TRUE(translated.startsWith(u"Usage: pylko [options]\n")) << qPrintable(translated);
    EXPECT_TRUE(translated.contains(u"--size <N>")) << qPrintable(translated);
    EXPECT_TRUE(translated.contains(u"2, 3 or 4")) << qPrintable(translated);
}

// The desktop entry's actions, by their names in the Actions key: each group's keys.
std::map<QString, std::map<QString, QString>> DesktopActions(const QString& path) {
    QFile file(path);
    // An ASSERT cannot be used in a function that returns a value. If the file doesn't open, the
    // result is an empty map and the caller's count of sizes fails as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(path);
    std::map<QString, std::map<QString, QString>> groups;
    QString group;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'[')) {
            // Drops both brackets: "[Desktop Entry]" has 15 characters, and the 13 from index 1
            // are "Desktop Entry".
            group = line.mid(1, line.size() - 2);
        } else if (const qsizetype equals = line.indexOf(u'='); equals > 0) {
            // Only the first '=' divides the line: "Exec=pylko --size=3" has it at index 4, giving
            // the key "Exec" and the value "pylko --size=3".
            groups[group][line.left(equals)] = line.mid(equals + 1);
        }
    }
    std::map<QString, std::map<QString, QString>> actions;
    // The Actions value may end in ';', and skipping empty parts keeps that from adding a nameless
    // action.
    for (const QString& name :
         groups[QStringLiteral("Desktop Entry")][QStringLiteral("Actions")].split(
             u';', Qt::SkipEmptyParts)) {
        // A listed action without a group of its own gets an empty map here instead of vanishing,
        // so the test below can report it.
        actions[name] = groups[QStringLiteral("Desktop Action ") + name];
    }
    return actions;
}

// A menu's or a dock's action starts the program with a command line that opens a game of
// the size it names, in both languages; one action for each size.
TEST(CommandLine, EveryActionOfTheDesktopEntryStartsTheGameItNames) {
    const auto actions = DesktopActions(QStringLiteral(PYLKO_DESKTOP_ENTRY));
    std::map<int, QString> sizes;
    for (auto [action, keys] : actions) {
        SCOPED_TRACE(action.toStdString());
        ASSERT_TRUE(keys.count(QStringLiteral("Exec")) != 0) << "no group or no Exec line";
        const QString exec = keys.at(QStringLiteral("Exec"));
        // No field codes or quoting: the words are the arguments.
        ASSERT_FALSE(exec.contains(QRegularExpression(QStringLiteral("[%\"'\\\\]"))));
        QStringList words = exec.split(u' ', Qt::SkipEmptyParts);
        ASSERT_FALSE(words.isEmpty());
        EXPECT_EQ(words.constFirst(), u"pylko");
        const pylko::CommandLine line = pylko::parseCommandLine(words);
        ASSERT_EQ(line.outcome, Request::Play) << qPrintable(exec);
        const int n = line.boardSize;
        ASSERT_NE(n, 0) << qPrintable(exec);
        EXPECT_TRUE(sizes.emplace(n, action).second) << "a second action for size " << n;
        // English for every desktop language without a name of its own, Japanese for Japanese.
        const QChar wide(u'０' + n);
        EXPECT_EQ(keys[QStringLiteral("Name")], QStringLiteral("New %1×%1 Game").arg(n));
        EXPECT_EQ(keys[QStringLiteral("Name[ja]")],
                  QStringLiteral("%1×%1の新しいゲーム").arg(wide));
        EXPECT_EQ(keys.count(QStringLiteral("Name[en]")), 0u);
    }
    EXPECT_EQ(sizes.size(), 3u);
}

}  // namespace
