#pragma once

#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/DatosECI.h"
#include "model/Validacion.h"
#include "storage/Archivo.h"
#include "storage/Escritura.h"

#include <QDir>
#include <QString>

#include <array>
#include <span>

// Every file the program writes, described once: how its name comes, how its
// content becomes bytes, what a link under its name means, whether a file
// under its name is replaced, and who may read a new one. Every write goes
// through Operaciones::escribir() with one of these.
namespace Salidas {

using namespace Qt::StringLiterals;

enum class Bytes
{
    Registro,        // the configuration record, bytes as built
    PaginaDeCodigos, // a text, one byte per character of the 8-bit code page
    Utf8,            // a text for a viewer that reads UTF-8
};

// How one file is written.
struct ComoSeEscribe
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
inline constexpr ComoSeEscribe kConfiguracion{Bytes::Registro, Enlaces::Seguir,
                                              Escritura::Lectores::Dueno};
// A roster sheet the user chose in the window ("exportar"): replaced,
// appended to or made new after the window's question.
inline constexpr ComoSeEscribe kPlanillaElegida{Bytes::PaginaDeCodigos, Enlaces::Seguir,
                                                Escritura::Lectores::Comunes};
// A sheet of the pair of --planillas, written as one (storage/Par.h).
inline constexpr ComoSeEscribe kPlanillaDelPar{Bytes::PaginaDeCodigos, Enlaces::Reemplazar,
                                               Escritura::Lectores::Comunes};
// A file of the exam whose name the program derives in the folder, one
// text in the code page, written alone (the summary).
inline constexpr ComoSeEscribe kDerivadoEnPaginaDeCodigos{
    Bytes::PaginaDeCodigos, Enlaces::Reemplazar, Escritura::Lectores::Comunes};
// The summary as the viewer reads it, in a new folder of the user's own
// runtime folder for every print.
inline constexpr ComoSeEscribe kCopiaDelVisor{Bytes::Utf8, Enlaces::Reemplazar,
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

// --- The outputs of an exam ------------------------------------------------
//
// What a command writes of one exam, into a folder, under names the program
// derives from the exam's file: each output once, with the rule of every
// file's name, what builds its text, the checks its values pass first, and
// whether its files are written alone or as the pair. Operaciones::grabar()
// writes any of them; a command's row (app/Consola.h) names the one it writes.

// A file of an output: its path in the folder for the exam "NOMBRE", and its
// text from the exam's values.
struct ArchivoDeSalida
{
    QString (*ruta)(const QString& carpeta, const QString& nombre);
    QString (*armar)(const DatosECI& datos);
};

enum class Forma
{
    Sola, // one file (the first of `archivos`)
    Par,  // both files as one: after any failure both old, or neither (storage/Par.h)
};

// A file already under an output's name.
enum class SiEsta
{
    Reemplaza, // replaced without a word: the program's own file (ECI.TXT)
    Detiene,   // stops the run before anything is written, unless the user
               // asks for it to be replaced (--reemplazar)
};

struct Salida
{
    ComoSeEscribe como;
    Destino revisar; // the checks (model/Validacion.h) its values pass first
    Forma forma;
    SiEsta siEsta;
    std::array<ArchivoDeSalida, 2> archivos;

    // Its files, one or the pair.
    std::span<const ArchivoDeSalida> deEsta() const
    {
        return std::span(archivos).first(forma == Forma::Par ? 2 : 1);
    }
};

inline QString rutaDeEstudiantes(const QString& carpeta, const QString& nombre)
{
    return rutaDePlanilla(carpeta, nombre, TipoPlanilla::Estudiantes);
}
inline QString rutaDeCorrectores(const QString& carpeta, const QString& nombre)
{
    return rutaDePlanilla(carpeta, nombre, TipoPlanilla::Correctores);
}
inline QString rutaDeResumenDe(const QString& carpeta, const QString&)
{
    return rutaDeResumen(carpeta);
}

// The summary, ECI.TXT, as "imprime" and --resumen write it.
inline const Salida kResumen{kDerivadoEnPaginaDeCodigos,
                             Destino::Listados,
                             Forma::Sola,
                             SiEsta::Reemplaza,
                             {{{rutaDeResumenDe, ArmarResumen}}}};
// The two sheets, as --planillas writes them (and "exportar" builds them).
inline const Salida kPlanillas{kPlanillaDelPar,
                               Destino::Listados,
                               Forma::Par,
                               SiEsta::Detiene,
                               {{{rutaDeEstudiantes, ArmarPlanillaEstudiantes},
                                 {rutaDeCorrectores, ArmarPlanillaCorrectores}}}};

} // namespace Salidas
