#pragma once

#include "storage/Archivo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <variant>

// Two files that belong together, the two roster sheets of one exam, written
// as one: whatever happens at any instant (an error, a kill, a power cut),
// the folder ends with both old files or both new ones, never one of each.
// Runs that write the same pair, of any user, take turns on a lock beside
// it, which the system releases when its holder dies. What a run is about to
// rename is recorded in the user's own data folder, never in the shared one:
// the user's next run into the folder completes a pair that a killed run
// left half-renamed before it does anything else, and removes what such a
// run left behind. Nothing in the folder is ever taken as a path, nothing
// of another user's is written, renamed or removed, and a file of another
// user's that stands in the way is named with its owner.
namespace Escritura {

struct Hoja
{
    QString nombre; // a plain name in the folder
    QByteArray bytes;
};

// A file already under one of the names, when they are not to be replaced:
// nothing was written.
struct HojaExistente
{
    QString ruta;
};

// The pair could not be written: the file and the reason, and what the
// folder holds now.
struct FalloDePar
{
    enum class Quedan
    {
        Anteriores, // both files as they were (or both still absent)
        Nuevas,     // both new, but perhaps not yet on the disk
    };
    QString ruta;
    QString motivo;
    Quedan quedan = Quedan::Anteriores;
};

using EscritoPar = std::variant<std::monostate, HojaExistente, FalloDePar>;

// Both sheets into `carpeta`; `turno` names the lock beside them;
// `reemplazar` replaces files under the names, else a file under either
// stops the run before anything is written. Links under the names are
// replaced, never written through. The records of renames under way are
// kept in `registros` (by default the program's data folder), a folder the
// user alone can read.
EscritoPar escribirPar(const QString& carpeta, const QString& turno,
                       const std::array<Hoja, 2>& hojas, bool reemplazar,
                       const QString& registros = QString());

} // namespace Escritura
