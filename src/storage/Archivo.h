#pragma once

#include <QString>

#include <optional>

// What every file the program reads or writes has in common: only regular
// files are used, and a failure comes back as a value with its reason.

// Why a file could not be read or written, in Spanish; it completes a
// sentence that names the file ("No se pudo grabar el archivo «…»: <motivo>").
struct FalloDeArchivo
{
    QString motivo;
};

// What a link under a file's name means.
enum class Enlaces
{
    Seguir,     // a file the user chose: the link's target is used
    Reemplazar, // the program's own file: the link itself is replaced
};

// Why the path cannot be read or written as a file: a folder, a pipe, a
// device, a link to nothing. Nothing when it can, or when nothing is there
// yet (or, for the program's own file, when a link is there).
std::optional<FalloDeArchivo> revisarArchivoComun(const QString& ruta,
                                                  Enlaces enlaces = Enlaces::Seguir);
