#include "app/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

namespace pylko {

namespace {

// "en-US", "en_US.UTF-8", "en@euro" -> "en".
QString languageOf(const QString& tag) {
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

QStringList interfaceLanguages() {
    QByteArray messages = qgetenv("LC_ALL");
    if (messages.isEmpty()) {
        messages = qgetenv("LC_MESSAGES");
    }
    if (messages.isEmpty()) {
        messages = qgetenv("LANG");
    }
    if (isCLocale(messages)) {
        return {};
    }
    return QLocale::system().uiLanguages();
}

QTranslator* loadTranslation(QCoreApplication& app, const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        const QString language = languageOf(tag);
        if (language == u"ja" || language == u"c" || language == u"posix") {
            return nullptr;
        }
        const QString file = QStringLiteral(":/i18n/pylko_%1.qm").arg(language);
        if (!language.isEmpty() && QFile::exists(file)) {
            auto* translator = new QTranslator(&app);
            if (translator->load(file) && QCoreApplication::installTranslator(translator)) {
                return translator;
            }
            delete translator;
        }
    }
    return nullptr;
}

}  // namespace pylko
