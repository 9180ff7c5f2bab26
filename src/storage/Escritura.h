#pragma once

#include "storage/Archivo.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes that never destroy what was there: the new content goes to a
// temporary file beside the target, which replaces the target only once it is
// complete. On failure the old file stays byte for byte as it was, and the
// reason comes back.
namespace Escritura {

enum class Modo
{
    Reemplazar, // the file holds the new bytes only
    Agregar,    // the file holds its old bytes followed by the new ones
};

using ::Enlaces;

// Nothing when the file was written, else why not.
using Escrito = std::optional<FalloDeArchivo>;

// Only regular files (or links to them) are written; a folder, a pipe or a
// device is refused with the reason.
[[nodiscard]] Escrito escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo,
                                      Enlaces enlaces = Enlaces::Seguir);

// The same for a text, which is written in the code page. A text with a
// character the code page has no byte for writes nothing and says so.
[[nodiscard]] Escrito escribirTexto(const QString& ruta, const QString& texto, Modo modo,
                                    Enlaces enlaces = Enlaces::Seguir);

// Writes all the bytes to an open device, checking that each write took them all.
bool escribirEn(QIODevice& dispositivo, const QByteArray& bytes);

} // namespace Escritura
