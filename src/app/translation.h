// SPDX-License-Identifier: MIT
// The program's languages: Japanese, its own, and the translations it carries.
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QStringList>
#include <QTranslator>

class QCoreApplication;

namespace pylko {

// The variables that say which language a user reads, as the C library reads them.
struct LocaleVariables {
    QByteArray language;    // LANGUAGE: a list of languages, "fr:en"
    QByteArray lcAll;       // LC_ALL
    QByteArray lcMessages;  // LC_MESSAGES
    QByteArray lang;        // LANG

    static LocaleVariables fromEnvironment();
};

// The user's interface languages, most preferred first: LANGUAGE's list, else the messages
// locale (LC_ALL, else LC_MESSAGES, else LANG). None when the messages locale is C or POSIX, or
// not set at all, where a program speaks its own language whatever LANGUAGE says.
QStringList interfaceLanguages(const LocaleVariables& variables);
QStringList interfaceLanguages();  // from the environment

// Which of the `carried` translations ("en"...) the program speaks for `uiLanguages` ("en",
// "en-GB", "fr_FR.UTF-8"...): the first one carried, unless Japanese comes before it; English
// when none of them is carried and Japanese is not among them, which most readers of a
// language without a translation read better than Japanese. Empty for Japanese, which is also
// the answer for no languages at all.
QString translationFor(const QStringList& uiLanguages, const QStringList& carried);
// The same, asking `listCarried` for the carried translations only when the languages leave a
// choice: never for Japanese or for no language at all.
QString translationFor(const QStringList& uiLanguages,
                       const std::function<QStringList()>& listCarried);

// The languages of the translations the program carries: pylko_en.qm -> "en".
QStringList carriedTranslations();

// The translation that translationFor() picks among those the program carries, read but not
// installed, so that a text can be translated before there is an application; null for
// Japanese.
std::unique_ptr<QTranslator> readTranslation(
    const QStringList& uiLanguages,
    const std::function<QStringList()>& listCarried = carriedTranslations);

// Installs into `app` the translation that translationFor() picks among those the program
// carries. Gives the translator installed, which `app` owns and which uninstalls itself when
// deleted, or null: without one the program speaks Japanese.
// The interface that stays Japanese costs no look at the translations.
QTranslator* loadTranslation(QCoreApplication& app, const QStringList& uiLanguages,
                             const std::function<QStringList()>& listCarried = carriedTranslations);

}  // namespace pylko
