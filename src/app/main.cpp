#include "frmECIZep.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ecizep"));

    // Every text of the program is Spanish, so Qt's own dialogs (the file
    // chooser above all) speak Spanish too, whatever the desktop's language.
    QTranslator qt;
    if (qt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);

    frmECIZep ventana;
    ventana.show();
    return QApplication::exec();
}
