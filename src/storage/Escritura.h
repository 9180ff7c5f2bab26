#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes that never destroy what was there: the new content goes to a
// temporary file beside the target, which replaces the target only once it is
// complete. On failure the old file stays byte for byte as it was, and the
// reason, in Spanish, is put into `error`.
namespace Escritura {

enum class Modo
{
    Reemplazar, // the file holds the new bytes only
    Agregar,    // the file holds its old bytes followed by the new ones
};

// What a link under the target's name means.
enum class Enlaces
{
    Seguir,     // a file the user chose: the link's target is written
    Reemplazar, // the program's own file: the link itself is replaced
};

// Only regular files (or links to them) are written; a folder, a pipe or a
// device is refused with the reason.
bool escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo, QString* error,
                     Enlaces enlaces = Enlaces::Seguir);

// The same for a text, which is written in the code page. A text with a
// character the code page has no byte for writes nothing and says so.
bool escribirTexto(const QString& ruta, const QString& texto, Modo modo, QString* error,
                   Enlaces enlaces = Enlaces::Seguir);

// Why the path cannot be read or written as a file ("" when it can, or when
// nothing is there yet).
QString noEsArchivoComun(const QString& ruta, Enlaces enlaces = Enlaces::Seguir);

// Writes all the bytes to an open device, checking that each write took them all.
bool escribirEn(QIODevice& dispositivo, const QByteArray& bytes);

} // namespace Escritura
