#pragma once

#include "storage/Archivo.h"

#include <QByteArray>
#include <QString>

// Writes that never destroy what was there: the new content goes to a
// temporary file beside the target, which replaces the target only once it is
// complete and on the disk. On failure the old file stays byte for byte as it
// was, and the reason comes back. The program's own temporaries (".NAME.
// ecizep-XXXXXX", readable by the owner alone) that an earlier run left
// behind when it was killed are removed by the next write of that name.
namespace Escritura {

enum class Modo
{
    Reemplazar, // the file holds the new bytes only
    Agregar,    // the file holds its old bytes followed by the new ones
    Crear,      // a new file, only while nothing is under its name: never replaces
};

// Who may read a file the write creates; a regular file of the user's own
// with one name that was there keeps its mode.
enum class Lectores
{
    Comunes, // as the user's umask says
    Dueno,   // the owner alone: the file holds the corrector's password
};

using ::Enlaces;

// Nothing when the file was written, else why not.
using PosibleFallo = std::optional<FalloDeArchivo>;

// Only regular files (or links to them) are written; a folder, a pipe or a
// device is refused with the reason.
[[nodiscard]] PosibleFallo escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo,
                                           Enlaces enlaces = Enlaces::Seguir,
                                           Lectores lectores = Lectores::Comunes);

// Why the file at the path could not be replaced now, looked at without
// changing it: on Windows a file marked read-only, or one that another
// program holds open (a sheet shown in a spreadsheet), cannot take a new
// file's place. Nothing when nothing is there, or elsewhere, where the
// folder alone decides.
[[nodiscard]] PosibleFallo revisarReemplazo(const QString& ruta);

} // namespace Escritura
