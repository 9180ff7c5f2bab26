#pragma once

#include <QString>
#include <QStringList>

#include <span>

class QTextStream;

// The listings and the checks without any window, for many ".zep" files at
// a time: what "imprime" and "exportar" write, and what the checks say.
namespace Consola {

struct Orden
{
    enum class Tipo
    {
        Resumen,   // ECI.TXT of each file, in its own folder
        Planillas, // both sheets of one file
        Revisar,   // the checks of each file
    };
    Tipo tipo = Tipo::Revisar;
    QStringList archivos;
    QString salida;          // the folder to write to; "" for the file's own folder
    bool reemplazar = false; // an existing sheet is replaced, else the run stops
};

// The commands, one entry each: its option, whether it takes one file or
// many, which of --salida and --reemplazar it takes, what it does to each
// file and its lines in the help. The command line is read (LineaDeComandos),
// checked, run and described from this table alone; adding a command is one
// entry here (with its value of Orden::Tipo) and the operation it runs.
struct Comando
{
    Orden::Tipo tipo;
    QString opcion; // typed with two dashes before it
    bool variosArchivos;
    bool conSalida;
    bool conReemplazar;
    // Runs the command on one file: 0, or 1 when the file failed a check or
    // could not be read, written or used (it has said why).
    int (*ejecutar)(const Orden& orden, const QString& archivo, QTextStream& salida,
                    QTextStream& errores);
    // The files it writes for one file, as paths that compare equal when
    // they are one file; none when it writes nothing.
    QStringList (*salidas)(const Orden& orden, const QString& archivo);
    QString sinopsis; // what follows the option in the usage lines
    QString ayuda;    // what it does, as the help says it
};
std::span<const Comando> comandos();
const Comando& comando(Orden::Tipo tipo);

// Runs the order; results on `salida`, messages on `errores`, both in
// Spanish. 0 when everything was done and correct, 1 when a file failed a
// check or could not be read, written or used.
int ejecutar(const Orden& orden, QTextStream& salida, QTextStream& errores);

} // namespace Consola
