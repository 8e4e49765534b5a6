// SPDX-License-Identifier: MIT
#include "app/translation.h"

#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace pylko {

namespace {

// Turns the locale variables into an ordered list of languages, picks at most one carried
// translation for it, then reads and installs that one. An empty language or a null translator
// means the texts stay Japanese, and a failed load ends the same way. The carried files are listed
// through a callback, so the listing happens only once a tag needs it.
const QString kTranslations = QStringLiteral(":/i18n");

// "en-US", "en_US.UTF-8", "en@euro" -> "en".
QString languageOf(const QString& tag) {
    // Stops at the first non-letter, so a tag that starts with one gives an empty language, which
    // translationFor() skips.
    qsizetype end = 0;
    while (end < tag.size() && tag[end].isLetter()) {
        ++end;
    }
    return tag.left(end).toLower();
}

bool isCLocale(const QByteArray& name) {
    return name.isEmpty() || name == "C" || name == "POSIX" || name.startsWith("C.");
}

}  // namespace

QStringList carriedTranslations() {
    QStringList languages;
    const QStringList files =
        QDir(kTranslations).entryList({QStringLiteral("pylko_*.qm")}, QDir::Files);
    for (const QString& file : files) {
        // Cuts the 6 characters of "pylko_" and the 3 of ".qm": "pylko_en.qm" has 11, which leaves
        // 2, "en".
        languages << file.mid(6, file.size() - 6 - 3);
    }
    return languages;
}

LocaleVariables LocaleVariables::fromEnvironment() {
    return {qgetenv("LANGUAGE"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG")};
}

QStringList interfaceLanguages(const LocaleVariables& variables) {
    // LC_ALL overrides every other category, LC_MESSAGES overrides LANG.
    const QByteArray messages = !variables.lcAll.isEmpty()        ? variables.lcAll
                                : !variables.lcMessages.isEmpty() ? variables.lcMessages
                                                                  : variables.lang;
    // Tested before LANGUAGE is read, so LANGUAGE=fr with LANG=C still gives an empty list.
    if (isCLocale(messages)) {
        return {};
    }
    QStringList languages;
    for (const QByteArray& tag : variables.language.split(':')) {
        // Splitting an empty LANGUAGE yields one empty piece, and "fr::en" has one in the middle;
        // kept, it would block the fallback to the messages locale.
        if (!tag.isEmpty()) {
            languages << QString::fromLatin1(tag);
        }
    }
    if (languages.isEmpty()) {
        languages << QString::fromLatin1(messages);
    }
    return languages;
}

QStringList interfaceLanguages() {
    return interfaceLanguages(LocaleVariables::fromEnvironment());
}

QString translationFor(const QStringList& uiLanguages, const QStringList& carried) {
    return translationFor(uiLanguages, [&carried] { return carried; });
}

QString translationFor(const QStringList& uiLanguages,
                       const std::function<QStringList()>& listCarried) {
    std::optional<QStringList> carried;
    bool anyLanguage = false;
    for (const QString& tag : uiLanguages) {
        const QString language = languageOf(tag);
        // Order decides: for "fr", "ja", "en" with only "en" carried, "fr" is passed over and "ja"
        // ends the search before "en" is reached.
        if (language == u"ja" || language == u"c" || language == u"posix") {
            return QString();
        }
        if (language.isEmpty()) {
            continue;
        }
        if (!carried) {
            carried = listCarried();
        }
        if (carried->contains(language)) {
            return language;
        }
        anyLanguage = true;
    }
    // A true anyLanguage implies that the list was fetched in the loop, so `carried` is
    // dereferenced only when filled. "de" with only "en" carried ends here as "en".
    return anyLanguage && carried->contains(u"en") ? QStringLiteral("en") : QString();
}

std::unique_ptr<QTranslator> readTranslation(const QStringList& uiLanguages,
                                             const std::function<QStringList()>& listCarried) {
    const QString language = translationFor(uiLanguages, listCarried);
    if (language.isEmpty()) {
        return nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("%1/pylko_%2.qm").arg(kTranslations, language))) {
        return nullptr;
    }
    return translator;
}

QTranslator* loadTranslation(QCoreApplication& app, const QStringList& uiLanguages,
                             const std::function<QStringList()>& listCarried) {
    std::unique_ptr<QTranslator> translator = readTranslation(uiLanguages, listCarried);
    // The unique_ptr still owns the translator here, so a refused installation deletes it.
    if (translator == nullptr || !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    // Ownership passes to the application before release() lets go.
    translator->setParent(&app);
    return translator.release();
}

}  // namespace pylko
