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

bool escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo, QString* error);

// Writes all the bytes to an open device, checking that each write took them all.
bool escribirEn(QIODevice& dispositivo, const QByteArray& bytes);

} // namespace Escritura
