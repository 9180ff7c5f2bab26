// The editor's start-up, as main() does it, ending at its first exposed frame.

#include "Expuesta.h"
#include "frmECIZep.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ecizep"));
    QTranslator qt;
    if (qt.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);
    frmECIZep ventana;
    new SalirAlExponer(&ventana);
    ventana.show();
    return QApplication::exec();
}
