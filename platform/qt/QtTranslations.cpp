#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace platform {

bool UseQtTranslations(const std::string& language)
{
    // One translator at a time, owned by the application object; replaced when the language changes.
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    if (language.empty() || language == "en")
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt_" pulls in every module's file (qtbase and the others) that Qt ships for the language.
    const QLocale locale(QString::fromStdString(language));
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace platform
