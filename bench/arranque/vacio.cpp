// The floor of any Qt window: a bare QWidget, ending at its first exposed frame.

#include "Expuesta.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.resize(428, 518);
    new SalirAlExponer(&ventana);
    ventana.show();
    return QApplication::exec();
}
