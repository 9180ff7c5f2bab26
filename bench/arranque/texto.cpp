// The floor of any window that draws text: one label and one button, ending
// at its first exposed frame.

#include "Expuesta.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.resize(428, 518);
    auto* etiqueta = new QLabel(QStringLiteral("id del ECI"), &ventana);
    etiqueta->move(8, 24);
    auto* boton = new QPushButton(QStringLiteral("graba"), &ventana);
    boton->move(360, 8);
    new SalirAlExponer(&ventana);
    ventana.show();
    return QApplication::exec();
}
