#pragma once

#include "app/Consola.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the command line asks for. The editor takes one optional file to open
// at start; --help and --version answer without any window or display, and
// so do the commands of the table (Consola::comandos()).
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
    QString plataforma; // Qt's "-platform", if given
};

// `argumentos` as the program received them, its own name first. Qt's own
// options for a program with a window (-style, -platform, -session...) are
// accepted and left to QApplication. The commands without a window are
// those of the table (Consola::comandos()).
Pedido interpretarLineaDeComandos(const QStringList& argumentos);

// The help, its commands' lines made from the table.
QString ayuda();

// Whether the window can be shown here: a graphical desktop for the platform
// asked for (`plataforma`, else QT_QPA_PLATFORM, else Qt's own choice).
bool hayEscritorio(const QString& plataforma, const QProcessEnvironment& entorno);
