#pragma once

#include "app/Consola.h"

#include <QString>
#include <QStringList>

// What the command line asks for. The editor takes one optional file to open
// at start; --help and --version answer without any window or display, and
// so do the listings and the checks (--resumen, --planillas, --revisar).
struct Pedido
{
    enum class Accion
    {
        Editar,  // start the window, and open `archivo` when given
        Ayuda,   // print `texto` on standard output, exit 0
        Version, // the same
        Error,   // print `texto` on standard error, exit 2
        Consola, // run `orden` without a window
    };
    Accion accion = Accion::Editar;
    QString archivo;
    QString texto;
    Consola::Orden orden;
};

// `argumentos` as the program received them, its own name first.
Pedido interpretarLineaDeComandos(const QStringList& argumentos);
