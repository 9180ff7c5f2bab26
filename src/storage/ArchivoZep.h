#pragma once

#include "storage/Archivo.h"
#include "storage/Registro.h"

#include <QString>

#include <variant>

// The configuration file on disk: its name rules and reading it whole.
// The window only chooses the path and shows what comes back.

// The save's name: the file's own name cut at its first "." and given
// ".zep". Only the name is cut, so a dotted folder keeps the file where the
// user chose it.
QString nombreDeConfiguracion(const QString& ruta);

// The name completed with the extension unless it already ends in it, in
// any mix of cases ("lista.txt" becomes "lista.txt.dat").
QString conExtension(const QString& ruta, const QString& extension);

// What reading a file gave: its values, a record refused, or a file that
// could not be read at all (a folder, a pipe, a missing file, an error of
// the disk).
using ArchivoLeido = std::variant<DatosECI, VersionIncompatible, ArchivoDanado, FalloDeArchivo>;

// Reads the configuration file at the path: only a regular file is opened,
// and only its head, since no record is larger and what follows it is never
// read.
ArchivoLeido leerArchivo(const QString& ruta);
