// SPDX-License-Identifier: MIT
#include "app/commandline.h"

#include <algorithm>

#include <QCommandLineParser>
#include <QCoreApplication>

namespace pylko {

namespace {

// The options every Qt program takes (QGuiApplication, QApplication and the X11 platform).
// The parser must know them so that their values are not taken for arguments of ours; they
// are left in argv for QApplication to take.
void addQtOptions(QCommandLineParser& parser) {
    const auto add = [&parser](const QString& name, const QString& valueName) {
        QCommandLineOption option(name, QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
          "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
          "style", "stylesheet", "name", "title", "visual"}) {
        add(QString::fromLatin1(name), QStringLiteral("value"));
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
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
    return QStringLiteral("pylko: %1\nTry 'pylko --help' for more information.\n").arg(fault);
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
        return {CommandLine::Outcome::Error, 0, usageError(parser.errorText())};
    }
    if (parser.isSet(help)) {
        return {CommandLine::Outcome::Help, 0, helpText(ours)};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Outcome::Version, 0, QStringLiteral("pylko " PYLKO_VERSION "\n")};
    }
    if (!parser.positionalArguments().isEmpty()) {
        return {CommandLine::Outcome::Error, 0,
                usageError(QStringLiteral("unexpected argument '%1'.")
                               .arg(parser.positionalArguments().constFirst()))};
    }
    CommandLine line;
    if (parser.isSet(size)) {
        const QString value = parser.value(size);
        if (value != u"2" && value != u"3" && value != u"4") {
            return {CommandLine::Outcome::Error, 0,
                    usageError(QStringLiteral("the size must be 2, 3 or 4, not '%1'.").arg(value))};
        }
        line.boardSize = value.toInt();
    }
    return line;
}

}  // namespace pylko
