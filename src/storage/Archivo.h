#pragma once

#include <QDir>
#include <QFileInfoList>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

class QFile;

// What every file the program reads or writes has in common: only regular
// files are used, and a failure comes back as a value with its reason.

// Why a file could not be read or written, in Spanish; it completes a
// sentence that names the file ("No se pudo grabar el archivo «…»: <motivo>").
struct FalloDeArchivo
{
    FalloDeArchivo(QString motivo, bool destinoCambiado = false)
        : motivo(std::move(motivo)), destinoCambiado(destinoCambiado)
    {
    }

    QString motivo;
    // The target already holds the new bytes, but they may not be on the
    // disk yet (the folder could not be synced): no earlier file is left.
    bool destinoCambiado = false;
};

// The reason of a failure the system reported (a file's errorString(), or
// an errno), in the program's own words for the reasons users meet: no such
// file or folder, no permission, a full disk, a read-only disk, a name too
// long, a folder in place of a file. The system's own text for the rest.
QString motivoDelSistema(const QString& textoDelSistema);
QString motivoDeErrno(int numero);

// What a link under a file's name means.
enum class Enlaces
{
    Seguir,     // a file the user chose: the link's target is used
    Reemplazar, // the program's own file: the link itself is replaced
};

// Why a run does not write under the name: another user's file (or link,
// or folder) stands there. Names the file as shown and its owner.
QString motivoEsDeOtro(const QString& ruta, const QString& dueno);

// Whether anything stands under the name: a file, a folder, a pipe, or a
// link, one to nothing included.
bool hayAlgoEn(const QString& ruta);

// Why the path cannot be read or written as a file: a folder, a pipe, a
// device, a link to nothing. Nothing when it can, or when nothing is there
// yet (or, for the program's own file, when a link is there).
std::optional<FalloDeArchivo> revisarArchivoComun(const QString& ruta,
                                                  Enlaces enlaces = Enlaces::Seguir);

// The most bytes a colleague's sheet may have to take new lines: larger
// than a roster sheet can grow.
inline constexpr qint64 kMaxAjeno = 8 * 1024 * 1024;

// Opens the file at the path for reading, the only way this program opens a
// file it did not make: its path is opened one folder at a time (on Unix;
// Recorrido.h), a link at any level followed only when it is the user's (or
// root's, as the system's rule would), the name is opened without waiting
// (a pipe put under the name at the last moment would block), and only then
// is what was opened looked at; anything but a regular file is refused,
// named with its owner when it is another user's.
std::optional<FalloDeArchivo> abrirParaLeer(const QString& ruta, QFile& archivo);

// The program's own folders in the user's home (the copy of unsaved values,
// the records of the sheets being written): made with the owner's rights
// alone, or brought to them when the folder is the user's; why not, when it
// is another user's or a link. The parents it makes (~/.local, ~/.local/share,
// the program's data folder) are the owner's alone too, whatever the umask,
// and the program's data folder above it is brought to that when it is the
// user's.
std::optional<FalloDeArchivo> prepararCarpetaPropia(const QString& ruta);

// Whether the file at the path (not followed, if a link) is a regular file of
// the user's own, with one name, that no one else may write: the only kind
// of file in the program's own folders it reads.
bool esPropioYPrivado(const QString& ruta);

// The name of the user who owns the file at the path (not followed), for a
// message; "" where files have no owner.
QString duenoDe(const QString& ruta);

// The entries of the folder (as QDir's entryInfoList() with these filters and
// order) whose names begin with `prefijo` and end with `sufijo`, in either
// case, with `largo` characters if it is given. The names are compared here,
// not by QDir's name filters: those match through QRegularExpression, whose
// per-thread JIT stack a MinGW build destroys after that thread's storage is
// gone, so a worker thread that used one reads freed memory as it ends (under
// Wine its process then never ends).
QFileInfoList entradasConNombre(const QString& carpeta, const QString& prefijo,
                                const QString& sufijo, QDir::Filters filtros,
                                QDir::SortFlags orden = QDir::NoSort, qsizetype largo = -1);
