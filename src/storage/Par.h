#pragma once

#include "storage/Archivo.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <variant>

// Two files that belong together, the two roster sheets of one exam, written
// as one: whatever happens at any instant (an error, a kill, a power cut),
// the folder ends with both old files or both new ones, never one of each.
// Runs that write the same pair take turns on a lock beside it, which the
// system releases when its holder dies; the lock also carries what its
// holder was doing, so the next run completes a pair that a killed run left
// half-renamed before it does anything else, and removes what such a run
// left behind.
namespace Escritura {

struct Hoja
{
    QString ruta;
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

// `turno` names the lock beside the pair; `reemplazar` replaces files under
// the names, else a file under either stops the run before anything is
// written. Links under the names are replaced, never written through.
EscritoPar escribirPar(const QString& turno, const std::array<Hoja, 2>& hojas, bool reemplazar);

} // namespace Escritura
