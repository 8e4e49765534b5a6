// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include <algorithm>
#include <optional>

#include <QCommandLineParser>
#include <QCoreApplication>

namespace pylko {

namespace {

// The options every Qt program takes (QGuiApplication, QApplication and the X11 platform).
// The parser must know them so that their values are not taken for arguments of ours; they
// are left in argv for QApplication to take.
constexpr const char* kQtOptionsWithValues[] = {"platform",      "platformpluginpath",
                                                "platformtheme", "plugin",
                                                "qmljsdebugger", "qwindowgeometry",
                                                "qwindowicon",   "qwindowtitle",
                                                "session",       "display",
                                                "geometry",      "style",
                                                "stylesheet",    "name",
                                                "title",         "visual"};
constexpr const char* kQtOptionsWithoutValues[] = {"reverse", "widgetcount", "nograb", "dograb",
                                                   "sync"};

void addQtOptions(QCommandLineParser& parser) {
    const auto add = [&parser](const QString& name, const QString& valueName) {
        QCommandLineOption option(name, QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : kQtOptionsWithValues) {
        add(QString::fromLatin1(name), QStringLiteral("value"));
    }
    for (const char* name : kQtOptionsWithoutValues) {
        add(QString::fromLatin1(name), QString());
    }
}

// Like the parser's own help, but naming the program as it is installed rather than as it
// was started, and in the language of the rest of the program.
QString helpText(const QList<QCommandLineOption>& options) {
    QStringList names;
    qsizetype width = 0;
    for (const QCommandLineOption& option : options) {
        QStringList forms;
        for (const QString& name : option.names()) {
            forms << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        }
        QString shown = forms.join(u", ");
        if (!option.valueName().isEmpty()) {
            shown += QStringLiteral(" <%1>").arg(option.valueName());
        }
        width = std::max(width, shown.size());
        names << shown;
    }
    QString text =
        QStringLiteral("%1\n%2\n\n%3\n")
            .arg(QCoreApplication::translate("CommandLine", "使い方: pylko [オプション]"),
                 QCoreApplication::translate("CommandLine", "２次元のヒット＆ブローのパズル"),
                 QCoreApplication::translate("CommandLine", "オプション:"));
    for (qsizetype i = 0; i < options.size(); ++i) {
        text += QStringLiteral("  %1%2\n")
                    .arg(names[i].leftJustified(width + 2), options[i].description());
    }
    text += QStringLiteral("\n%1\n").arg(QCoreApplication::translate(
        "CommandLine", "Qt のオプション（-platform NAME、-display DISPLAY など）も使えます。"));
    return text;
}

QString usageError(const QString& fault) {
    return QStringLiteral("pylko: %1\n%2\n")
        .arg(fault, QCoreApplication::translate("CommandLine",
                                                "詳しくは 'pylko --help' を見てください。"));
}

// What the parser refused, told with the option as the player typed it ("--bogus", where
// Qt's own message says "bogus") and in the program's language, where Qt's is English.
// The arguments are read as the parser reads them: an option that takes a value takes the
// next argument when it has no "=", and "--" ends the options.
QString parseFault(const QCommandLineParser& parser, const QList<QCommandLineOption>& ours,
                   const QStringList& arguments) {
    const auto takesValue = [&ours](const QString& name) -> std::optional<bool> {
        for (const QCommandLineOption& option : ours) {
            if (option.names().contains(name)) {
                return !option.valueName().isEmpty();
            }
        }
        for (const char* known : kQtOptionsWithValues) {
            if (name == QLatin1String(known)) {
                return true;
            }
        }
        for (const char* known : kQtOptionsWithoutValues) {
            if (name == QLatin1String(known)) {
                return false;
            }
        }
        return std::nullopt;
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--") {
            break;
        }
        if (!argument.startsWith(u'-') || argument == u"-") {
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString typed = equals < 0 ? argument : argument.left(equals);
        const QString name = typed.mid(typed.startsWith(u"--") ? 2 : 1);
        const std::optional<bool> value = takesValue(name);
        if (!value) {
            return QCoreApplication::translate("CommandLine", "'%1' というオプションはありません。")
                .arg(typed);
        }
        if (*value && equals < 0) {
            if (i + 1 == arguments.size()) {
                return QCoreApplication::translate("CommandLine", "'%1' の後に値がありません。")
                    .arg(typed);
            }
            ++i;
        } else if (!*value && equals >= 0) {
            return QCoreApplication::translate("CommandLine", "'%1' は値をとりません。").arg(typed);
        }
    }
    return parser.errorText();
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are words after one dash ("-platform xcb"), never bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "この説明を表示して終わる"));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "版を表示して終わる"));
    const QCommandLineOption size(
        QStringLiteral("size"),
        QCoreApplication::translate("CommandLine", "N×N の盤（N は 2、3、4）のゲームを始めて開く"),
        QStringLiteral("N"));
    const QList<QCommandLineOption> ours{help, version, size};
    parser.addOptions(ours);
    addQtOptions(parser);

    if (!parser.parse(arguments)) {
        return {CommandLine::Request::Error, 0, usageError(parseFault(parser, ours, arguments))};
    }
    if (parser.isSet(help)) {
        return {CommandLine::Request::Help, 0, helpText(ours)};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Request::Version, 0, QStringLiteral("pylko " PYLKO_VERSION "\n")};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {
            CommandLine::Request::Error, 0,
            usageError(QCoreApplication::translate("CommandLine", "余分な引数 '%1' があります。")
                           .arg(parser.positionalArguments().constFirst()))};
    }
    CommandLine line;
    if (parser.isSet(size)) {
        const QString value = parser.value(size);
        if (value != u"2" && value != u"3" && value != u"4") {
            return {CommandLine::Request::Error, 0,
                    usageError(
                        QCoreApplication::translate(
                            "CommandLine", "盤の大きさは 2、3、4 のどれかです（'%1' ではなく）。")
                            .arg(value))};
        }
        line.boardSize = value.toInt();
    }
    return line;
}

}  // namespace pylko
