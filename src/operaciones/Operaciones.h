#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "model/ListaPegada.h"
#include "model/Mostrable.h"
#include "operaciones/Salidas.h"
#include "storage/Archivo.h"
#include "storage/ArchivoZep.h"
#include "storage/Escritura.h"
#include "storage/Registro.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <variant>

// The program's operations, one road each, for the window and the command
// line alike: load a file, check the values before a save or a listing,
// build and write the configuration, the sheets and the summary. Each comes
// back with the user's message already written; a front end only shows it
// (in a message box or on the terminal) and asks its own questions.
namespace Operaciones {

// What the user is told. `nombraArchivo`: the text names the file itself;
// where it does not, a front end that handles many files says which.
struct Mensaje
{
    QString texto;
    bool nombraArchivo = true;
};

// A path as every message shows it (Mostrable.h).
using ::nombreParaMostrar;
// What the window's choosers need of names: whether anything is under a
// path, a name given an extension, and the configuration's (".zep").
using ::conExtension;
using ::hayAlgoEn;
inline const QString& kExtensionZep = FormatoZep::kExtension;

// What a write that failed left on the disk, as its message tells it:
// nothing to say, the earlier file as it was; for the pair of sheets, both
// as they were, neither written, or both new but perhaps not on the disk
// (the pair's own word for it: Escritura::FalloDePar::Quedan).
enum class LoQueQueda
{
    SinDecir,
    Anterior,
    ParAnterior,
    ParSinEscribir,
    ParNuevo,
};
// The message of every write that failed: the file, the reason, and what
// was left (the pair's two sheets named in `par`).
Mensaje noSePudoGrabar(const QString& ruta, const QString& motivo,
                       LoQueQueda queda = LoQueQueda::SinDecir,
                       const std::array<QString, 2>& par = {});

// --- Loading ---------------------------------------------------------------

// The file a name given by the user stands for (the command line's, the
// window's argument, a drop): the name as it is when anything is there,
// else the name with ".zep".
QString rutaPedida(const QString& nombre);

// A configuration file that was read but whose values cannot be used
// (another version, a damaged record): the window is left cleared. A file
// that is no configuration at all is not read (NoLeido).
struct Rechazado
{
    Mensaje mensaje;
};
// A file that could not be read at all: nothing changes.
struct NoLeido
{
    Mensaje mensaje;
};
// A file whose values can be used. A value that held what its field cannot
// show (a tab, a line end) holds blanks in its place; `conControles` names
// those values, and `aviso` tells the window's user of them (the command
// line says it its own way).
struct Cargado
{
    DatosECI datos;
    std::optional<Mensaje> aviso;
    QStringList conControles;
};
using Carga = std::variant<Cargado, Rechazado, NoLeido>;
Carga cargar(const QString& ruta);

// A file dropped on the window, on the students' page or elsewhere: why it
// is refused before anything changes (a roster or a book off the students'
// page, a book in a format not read here, a file that cannot begin a
// configuration: a length byte of 4 and the four digits of a version), with
// what to drop where; nothing when it may be loaded, or read as a roster.
std::optional<Mensaje> revisarSoltado(const QString& ruta, bool enEstudiantes);
// Whether a file dropped on the students' page is a roster (.txt or .csv)
// or a book read as one (.ods, .xlsx, .xlsm).
bool esListaDeEstudiantes(const QString& ruta);
// The sheets of a book that have something in them, when there are several:
// their names and each one's roster, for the user to choose.
struct HojasDeLibro
{
    QStringList nombres;
    QList<ListaPegada> listas;
};
// The students of such a roster, one per line: a .csv read as a spreadsheet
// writes it (its cells joined with one blank), a .txt as a paste; in the
// encoding its byte-order mark names (UTF-8, UTF-16), else UTF-8 when the
// bytes are, else the code page. A book as the CSV of its first sheet, or
// of the only one with anything in it; the sheets to choose from when
// several have. Or why not.
std::variant<ListaPegada, Mensaje, HojasDeLibro> leerListaDeEstudiantes(const QString& ruta);
// What the user is asked of sheet `cual` of those of the book `archivo` (as
// shown to the user): whether to take it, or another (Sí, No, Cancelar);
// of the last one, whether to take it or none (Sí, No).
QString preguntaDeHoja(const HojasDeLibro& hojas, qsizetype cual, const QString& archivo);

// --- Checks ----------------------------------------------------------------

// The two roster sheets' texts, once the values passed the checks every
// listing runs first and each value can be written to a listing (the
// password never is); else the first failure.
struct Planillas
{
    QString estudiantes;
    QString correctores;
};
std::variant<Planillas, Falla> prepararPlanillas(const DatosECI& datos);

// What a save writes once the checks passed: the roster as it ends up in the
// window (filled entries sorted to the front) and the record built from it.
struct Grabacion
{
    QStringList estudiantes;
    QByteArray registro;
};
// The checks, then the record: the first failure names the field as the
// window shows it before the roster moves.
std::variant<Grabacion, Falla> prepararGrabacion(const DatosECI& datos);

// --- Writing ---------------------------------------------------------------

// What came of a write, any of them (the configuration, a sheet, the pair,
// the summary): the file written (of the pair, its first sheet); the check
// that stopped it before anything was written; a file already under the name
// that was not to be replaced (nothing was written); or the message of a
// write that failed, which names the file and says what was left.
struct Escrito
{
    QString ruta;
};
struct YaExiste
{
    QString ruta;
};
using Resultado = std::variant<Escrito, Falla, YaExiste, Mensaje>;

// Every write: the content goes to the file as its description says
// (Salidas.h), in the way the mode asks.
[[nodiscard]] Resultado escribir(const Salidas::ComoSeEscribe& salida, const QString& ruta,
                                 const QByteArray& bytes, Escritura::Modo modo);
[[nodiscard]] Resultado escribir(const Salidas::ComoSeEscribe& salida, const QString& ruta,
                                 const QString& texto, Escritura::Modo modo);

// An output of the exam (Salidas.h) into the folder, under the names its
// rule derives from the exam's name `nombre`: once the values passed its
// checks, its files alone or as the pair; a file already there is replaced
// as the output says (with `reemplazar` when it stops the run). Of a single
// file, the bytes written when asked for (`escritos`). What came of it, as
// every write.
[[nodiscard]] Resultado grabar(const Salidas::Salida& salida, const QString& carpeta,
                               const QString& nombre, const DatosECI& datos, bool reemplazar,
                               QByteArray* escritos = nullptr);
// The paths an output writes for the exam "NOMBRE" in the folder.
QStringList rutasDe(const Salidas::Salida& salida, const QString& carpeta, const QString& nombre);

// Why the path cannot be written at all (a folder, a pipe, a device, a link
// to nothing), told as a failed write; nothing when it can.
std::optional<Mensaje> revisarDestino(const QString& ruta);

// The configuration file (Salidas::kConfiguracion).
[[nodiscard]] Resultado grabarConfiguracion(const QString& ruta, const QByteArray& registro);

using Salidas::TipoPlanilla;
// One roster sheet's text (prepararPlanillas), to a file the user chose.
const QString& textoDe(const Planillas& planillas, TipoPlanilla tipo);
[[nodiscard]] Resultado grabarPlanilla(const QString& ruta, const QString& texto,
                                       Escritura::Modo modo);

// Both sheets of one exam into the folder (grabar() of Salidas::kPlanillas), once the values passed
// the listings' checks, under names the program derives from the exam's file
// (Salidas::rutaDePlanilla), so a link under either name is replaced, never
// written through. The pair is always one exam's, however many runs write
// into the folder at once (storage/Par.h): without `reemplazar` a sheet
// already there stops the run before anything is written.
[[nodiscard]] Resultado grabarPlanillas(const QString& carpeta, const QString& nombre,
                                        const DatosECI& datos, bool reemplazar);
using Salidas::rutaDePlanilla;

// Held while one command writes many exams' files: each folder is read once
// for what killed runs left there (storage/Escritura.h).
using Lote = Escritura::Lote;

// ECI.TXT in the folder (grabar() of Salidas::kResumen), once the values passed the listings'
// checks; the bytes written, when asked for (`escritos`), for the viewer's copy.
[[nodiscard]] Resultado grabarResumen(const QString& carpeta, const DatosECI& datos,
                                      QByteArray* escritos = nullptr);

// The file to open in the desktop's text viewer for the summary written at
// `resumen`, made from the bytes that were written (`escritos`), held in
// memory: the shared folder is never read again, so nothing another user
// puts under the summary's name meanwhile reaches the viewer. Where viewers
// read UTF-8 (every desktop but Windows, whose Notepad reads the code page)
// that is a UTF-8 rendering of the same text, also named ECI.TXT, in a new
// folder for each print ("impresion-2") in this run's folder of the user's
// own runtime folder (or cache folder), kept unchanged until the run ends;
// the summary itself stays as written. "" when the copy cannot be written:
// the viewer is then given nothing. On Windows, the summary itself.
QString rutaParaElVisor(const QString& resumen, const QByteArray& escritos);
// Removes the viewer's copies of runs that have ended (every run leaves
// them, for the viewers that still show them), and this run's own too when
// `lasDeEstaCorrida`: the program calls it at the start.
void borrarCopiasDelVisor(bool lasDeEstaCorrida);

} // namespace Operaciones
