#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "model/Version.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The configuration file (".zep"): one record of counted fields, each a length
// byte 0..255 followed by that many Windows-1252 bytes, with no separators.
// Layout: version, password, exam id, date, corrector name, corrector id,
// slot ("0"/"1"); then 60 student records (index, text or the empty marker);
// then 15 row records (index, "+" with two numbers and five area letters, or
// "x" alone).
namespace FormatoZep {
inline const QByteArray kVersion(kVersionFormato);
constexpr char kEntradaVacia = '\xFF'; // the whole value of an empty student entry
constexpr char kFilaMarcada = '+';
constexpr char kFilaSinMarcar = 'x';
constexpr char kAreaSinMarcar = '-';
inline const QString kExtension = QStringLiteral(".zep");
} // namespace FormatoZep

// The record's bytes, or why a value cannot be written: a value longer than
// its reader takes (largoMaximo() in Validacion.h), a date the mask cannot
// show, or a character the code page cannot hold. Never a length byte that
// does not match its value, nor a record LeerRegistro would refuse.
using RegistroArmado = std::variant<QByteArray, Falla>;
RegistroArmado ArmarRegistro(const DatosECI& datos);

// What reading a file gave.
struct VersionIncompatible
{
    QString version; // the version text found
};
struct ArchivoDanado
{
    QString motivo; // for the user, in Spanish
};
using RegistroLeido = std::variant<DatosECI, VersionIncompatible, ArchivoDanado>;

// Reads the record at the head of the bytes. Anything after the 15th row
// record (a line end, say) is ignored; any field that runs past the end, an
// index outside its range, not a number or named by two records, a slot other
// than "0" or "1", an area text of other than five letters, or a value its
// field cannot show makes the file damaged. Each record goes to the entry
// (or row) its own index names, whatever its place.
RegistroLeido LeerRegistro(const QByteArray& bytes);
