#pragma once

#include "storage/Archivo.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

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

// One run over many files (a command over many exams), while it lives on
// the thread that writes them: each folder's names are read once for the
// temporaries that runs which are gone left there, where each write read
// them again (hundreds of names, a pair of sheets each). Each one found is
// still looked at, opened and tried for its lock when its file is written;
// one that a run killed after that read leaves waits for the next run. On
// Unix a folder on the way of the run's paths is opened once too, and the
// same folder serves every path through it: one swapped for a link meanwhile
// is not followed, since the walk does not look at that name again.
class Lote
{
public:
    Lote();
    ~Lote();
    Lote(const Lote&) = delete;
    Lote& operator=(const Lote&) = delete;

    // The program's temporaries a folder held when it was first read in the
    // run that lives (by the folder's identity); none outside one.
    static QHash<QByteArray, QList<QByteArray>>* leidos();
    // What the platform keeps for the run (the folders its walks opened, on
    // Unix), released with it; none outside one.
    static std::shared_ptr<void>* deLaPlataforma();

private:
    QHash<QByteArray, QList<QByteArray>> m_leidos;
    std::shared_ptr<void> m_deLaPlataforma;
    Lote* m_anterior;
};

} // namespace Escritura
