#pragma once

#include "storage/Archivo.h"
#include "storage/Escritura.h"

#include <QDir>
#include <QString>

// Every file the program writes, described once: how its name comes, how its
// content becomes bytes, what a link under its name means, whether a file
// under its name is replaced, and who may read a new one. Every write goes
// through Operaciones::escribir() with one of these; adding an output is one
// description here, with its name's rule, and the operation that fills it.
namespace Salidas {

using namespace Qt::StringLiterals;

enum class Bytes
{
    Registro,        // the configuration record, bytes as built
    PaginaDeCodigos, // a text, one byte per character of the 8-bit code page
    Utf8,            // a text for a viewer that reads UTF-8
};

struct Salida
{
    Bytes bytes;
    // A link under the name: followed to the file the user chose, or
    // replaced, for a file whose name the program derives itself.
    Enlaces enlaces;
    // Who may read a new file; a file that was there keeps its mode.
    Escritura::Lectores lectores;
};

// The configuration ("NOMBRE.zep", a name the user chose): it holds the
// corrector's password, so a new one is its owner's alone.
inline constexpr Salida kConfiguracion{Bytes::Registro, Enlaces::Seguir,
                                       Escritura::Lectores::Dueno};
// A roster sheet the user chose in the window ("exportar"): replaced,
// appended to or made new after the window's question.
inline constexpr Salida kPlanillaElegida{Bytes::PaginaDeCodigos, Enlaces::Seguir,
                                         Escritura::Lectores::Comunes};
// The two sheets of --planillas ("NOMBRE-estudiantes.dat",
// "NOMBRE-correctores.dat"), written as one pair (storage/Par.h).
inline constexpr Salida kPlanillaDelPar{Bytes::PaginaDeCodigos, Enlaces::Reemplazar,
                                        Escritura::Lectores::Comunes};
// The summary ("ECI.TXT" in the folder), replaced without a question.
inline constexpr Salida kResumen{Bytes::PaginaDeCodigos, Enlaces::Reemplazar,
                                 Escritura::Lectores::Comunes};
// The summary as the viewer reads it, in a new folder of the user's own
// runtime folder for every print.
inline constexpr Salida kCopiaDelVisor{Bytes::Utf8, Enlaces::Reemplazar,
                                       Escritura::Lectores::Dueno};

// --- Names -----------------------------------------------------------------

inline const QString kExtensionPlanilla = u".dat"_s;
inline const QString kSufijoEstudiantes = u"-estudiantes"_s;
inline const QString kSufijoCorrectores = u"-correctores"_s;
inline const QString kResumenArchivo = u"ECI.TXT"_s;
// The lock beside a pair of sheets (".NOMBRE-planillas.ecizep-lock").
inline const QString kSufijoTurno = u"-planillas.ecizep-lock"_s;
// The folders of the viewer's copies of the summary, one per print.
inline const QString kPrefijoVisor = u"visor-"_s;

enum class TipoPlanilla
{
    Estudiantes,
    Correctores,
};

// "NOMBRE-estudiantes.dat" or "NOMBRE-correctores.dat" in the folder.
inline QString rutaDePlanilla(const QString& carpeta, const QString& nombre, TipoPlanilla tipo)
{
    const QString& sufijo =
        tipo == TipoPlanilla::Estudiantes ? kSufijoEstudiantes : kSufijoCorrectores;
    return QDir(carpeta).filePath(nombre + sufijo + kExtensionPlanilla);
}
// "ECI.TXT" in the folder, as an absolute path.
inline QString rutaDeResumen(const QString& carpeta)
{
    return QDir(carpeta).absoluteFilePath(kResumenArchivo);
}
// The name of the lock beside NOMBRE's pair of sheets.
inline QString nombreDelTurno(const QString& nombre)
{
    return u"."_s + nombre + kSufijoTurno;
}

} // namespace Salidas
