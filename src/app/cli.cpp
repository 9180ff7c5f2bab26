// ecizep-cli on Linux: the command line alone, linked to Qt Core and the
// core, so that a listing or a check of many files starts none of the
// window's libraries. The window is the program ecizep beside it, which is
// handed the window when it is asked for, so that both answer every command
// line alike.

#include "app/LineaDeComandos.h"
#include "app/Programa.h"
#include "app/Terminal.h"
#include "app/TextosConsola.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    // The window's name: both keep their data in one folder.
    QCoreApplication::setApplicationName(QStringLiteral("ecizep"));
    Programa::callarMensajesDeQt();
    if (const auto salida = Programa::rechazarSiNoEsTexto(argc, argv))
        return *salida;
    const Pedido pedido = interpretarLineaDeComandos(Programa::argumentosDe(argc, argv));
    if (const auto salida = Programa::responderSinVentana(pedido, argc, argv))
        return *salida;
    Programa::pasarA("ecizep", argv);
    Terminal(stderr).decir(TextosConsola::kSinLaVentana);
    return 1;
}
