#pragma once

#include "model/DatosECI.h"
#include "operaciones/Salidas.h"

#include <QString>
#include <QStringList>

#include <span>

class QTextStream;

// The listings and the checks without any window, for many ".zep" files at
// a time: what "imprime" and "exportar" write, and what the checks say.
namespace Consola {

struct Orden
{
    // The command, by its option without the dashes ("resumen"): its row
    // in the table.
    QString opcion;
    QStringList archivos;
    QString salida;          // the folder to write to; "" for the file's own folder
    bool reemplazar = false; // an existing sheet is replaced, else the run stops
};

// The commands, one entry each: its option, whether it takes one file or
// many, what it does with each file it could load and its lines in the help.
// A command either writes an output of the exam (Salidas.h), which its row
// names, or only answers (`responder`): what it writes, where, which of
// --salida and --reemplazar it takes and the files two of a run's files
// would share come from its output, so a command that writes is declared
// with what it writes. The command line is read (LineaDeComandos), checked,
// run and described from this table alone; adding a command is one entry
// here, and for one that writes its output.
struct Comando
{
    QString opcion; // typed with two dashes before it; the command's name
    bool variosArchivos;
    // What it writes of each file, into the folder --salida names (else the
    // file's own), under names derived from the file's; null: nothing.
    const Salidas::Salida* salida;
    // For a command that writes nothing, what it answers of a file it could
    // load, on `salida`: 0, or 1 when the file failed.
    int (*responder)(const QString& archivo, const DatosECI& datos, QTextStream& salida);
    QString sinopsis; // what follows the option in the usage lines
    QString ayuda;    // what it does, as the help says it

    // --salida goes with a command that writes, --reemplazar with one whose
    // files already there stop the run.
    bool conSalida() const { return salida != nullptr; }
    bool conReemplazar() const { return salida && salida->siEsta == Salidas::SiEsta::Detiene; }
};
std::span<const Comando> comandos();
const Comando& comando(const QString& opcion);

// The files the command writes for one file, as paths that compare equal
// when they are one file; none when it writes nothing.
QStringList salidasDe(const Comando& comando, const Orden& orden, const QString& archivo);

// Runs the order; results on `salida`, messages on `errores`, both in
// Spanish. 0 when everything was done and correct, 1 when a file failed a
// check or could not be read, written or used.
int ejecutar(const Orden& orden, QTextStream& salida, QTextStream& errores);

} // namespace Consola
