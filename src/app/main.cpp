#include "frmECIZep.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ecizep"));
    frmECIZep ventana;
    ventana.show();
    return QApplication::exec();
}
