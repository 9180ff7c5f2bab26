#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The listings and the checks without any window, for many ".zep" files at
// a time: what "imprime" and "exportar" write, and what the checks say.
namespace Consola {

struct Orden
{
    enum class Tipo
    {
        Resumen,   // ECI.TXT of one file
        Planillas, // both sheets of one file
        Revisar,   // the checks of each file
    };
    Tipo tipo = Tipo::Revisar;
    QStringList archivos;
    QString salida;          // the folder to write to; "" for the file's own folder
    bool reemplazar = false; // an existing sheet is replaced, else the run stops
};

// Runs the order; results on `salida`, messages on `errores`, both in
// Spanish. 0 when everything was done and correct, 1 when a file failed a
// check or could not be read, written or used.
int ejecutar(const Orden& orden, QTextStream& salida, QTextStream& errores);

} // namespace Consola
