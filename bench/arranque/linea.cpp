// The floor of a window with one text field: one QLineEdit with the focus,
// ending at its first exposed frame.

#include "Expuesta.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.resize(428, 518);
    auto* campo = new QLineEdit(&ventana);
    campo->setGeometry(8, 24, 120, 20);
    campo->setFocus();
    new SalirAlExponer(&ventana);
    ventana.show();
    return QApplication::exec();
}
