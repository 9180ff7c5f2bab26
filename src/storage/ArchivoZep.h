#pragma once

#include "Registro.h"

#include <QString>

#include <variant>

// The configuration file on disk: its name rules and reading it whole.
// The window only chooses the path and shows what comes back.

// What the user is told of a file that could not be used, by the window and
// by the command line alike.
namespace TextosArchivo {
using namespace Qt::StringLiterals;
inline const QString kVersionIncompatible = u"Versión no-compatible. Imposible utlizar."_s;
inline const QString kArchivoDanado = u"El archivo «%1» está dañado: %2. Imposible utilizar."_s;
inline const QString kNoSePudoLeer = u"No se pudo leer el archivo «%1»: %2"_s;
inline const QString kNoSePudoGrabar = u"No se pudo grabar el archivo «%1»: %2"_s;
} // namespace TextosArchivo

// The save's name: the file's own name cut at its first "." and given
// ".zep". Only the name is cut, so a dotted folder keeps the file where the
// user chose it.
QString nombreDeConfiguracion(const QString& ruta);

// The name completed with the extension unless it already ends in it, in
// any mix of cases ("lista.txt" becomes "lista.txt.dat").
QString conExtension(const QString& ruta, const QString& extension);

// A file that could not be read: a folder, a pipe, a missing file, an error
// of the disk. `motivo` is the reason in Spanish.
struct NoLegible
{
    QString motivo;
};
using ArchivoLeido = std::variant<DatosECI, VersionIncompatible, ArchivoDanado, NoLegible>;

// Reads the configuration file at the path: only a regular file is opened,
// and only its head, since no record is larger and what follows it is never
// read.
ArchivoLeido LeerArchivo(const QString& ruta);
