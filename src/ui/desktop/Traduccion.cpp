/*
 * Looks up Qt's qtbase catalogue by a fixed Spanish locale, not the system's, and installs it only
 * if it loads.
 */
#include "ui/desktop/Traduccion.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void traducirDialogosDeQt(QTranslator& traductor)
{
    if (traductor.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traductor);
}
