// The program's languages: Japanese, its own, and the translations it carries.
#pragma once

#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace pylko {

// The user's interface languages, most preferred first (LANGUAGE, else the messages locale
// from LC_ALL, LC_MESSAGES or LANG), or none when the messages locale is C or POSIX, where a
// program speaks its own language whatever LANGUAGE says.
QStringList interfaceLanguages();

// Installs into `app` the translation for the first of `uiLanguages` ("en", "en-GB",
// "en_US.UTF-8"...) that the program carries, unless Japanese comes before it. Gives the
// translator installed, which `app` owns and which uninstalls itself when deleted, or null:
// without one the program speaks Japanese.
QTranslator* loadTranslation(QCoreApplication& app, const QStringList& uiLanguages);

}  // namespace pylko
