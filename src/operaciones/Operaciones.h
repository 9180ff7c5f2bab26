#pragma once

#include "model/DatosECI.h"
#include "model/Falla.h"
#include "model/ListaPegada.h"
#include "model/Mostrable.h"
#include "storage/Escritura.h"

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

// What a write that failed left: nothing to tell, the earlier file as it
// was; for the pair of sheets, both as they were, neither written, or both
// new but perhaps not on the disk.
enum class Quedo
{
    Nada,
    Anterior,
    ParAnterior,
    ParSinEscribir,
    ParNuevo,
};
// The message of every write that failed: the file, the reason, and what
// was left (the pair's two sheets named in `par`).
Mensaje noSePudoGrabar(const QString& ruta, const QString& motivo, Quedo quedo = Quedo::Nada,
                       const std::array<QString, 2>& par = {});

// --- Loading ---------------------------------------------------------------

// The file a name given by the user stands for (the command line's, the
// window's argument, a drop): the name as it is when anything is there,
// else the name with ".zep".
QString rutaPedida(const QString& nombre);

// A file that was read but whose values cannot be used (another version, a
// damaged record): the window is left cleared.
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
// show (a tab, a line end) holds blanks in its place, and `aviso` says which.
struct Cargado
{
    DatosECI datos;
    std::optional<Mensaje> aviso;
};
using Carga = std::variant<Cargado, Rechazado, NoLeido>;
Carga cargar(const QString& ruta);

// A file dropped on the window: why it is refused before anything changes,
// when its first bytes cannot begin a configuration (a length byte of 4 and
// the four digits of a version); nothing when it may be loaded.
std::optional<Mensaje> revisarSoltado(const QString& ruta);
// Whether a file dropped on the students' page is a roster (.txt or .csv).
bool esListaDeEstudiantes(const QString& ruta);
// The students of such a roster, one per line: a .csv read as a spreadsheet
// writes it (its cells joined with one blank), a .txt as a paste; in the
// encoding its byte-order mark names (UTF-8, UTF-16), else UTF-8 when the
// bytes are, else the code page. Or why not.
std::variant<ListaPegada, Mensaje> leerListaDeEstudiantes(const QString& ruta);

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

// Why the path cannot be written at all (a folder, a pipe, a device, a link
// to nothing), told as a failed write; nothing when it can.
std::optional<Mensaje> revisarDestino(const QString& ruta);

// Nothing when written; else the message, which names the file and says
// when an earlier file there was left as it was.
using Escrito = std::optional<Mensaje>;

// The configuration file: a new one is readable by its owner alone, since
// it holds the corrector's password; one that was there keeps its mode.
[[nodiscard]] Escrito grabarConfiguracion(const QString& ruta, const QByteArray& registro);

enum class TipoPlanilla
{
    Estudiantes,
    Correctores,
};
// One roster sheet's text (prepararPlanillas), written in the code page.
const QString& textoDe(const Planillas& planillas, TipoPlanilla tipo);
[[nodiscard]] Escrito grabarPlanilla(const QString& ruta, const QString& texto,
                                     Escritura::Modo modo, Enlaces enlaces = Enlaces::Seguir);

// Both sheets of one exam into the folder, once the values passed the
// listings' checks, under names the program derives
// from the exam's file ("NOMBRE-estudiantes.dat", "NOMBRE-correctores.dat"),
// so a link under either name is replaced, never written through. The pair
// is always one exam's, however many runs write into the folder at once:
// they take turns, and without `reemplazar` each sheet takes its name only
// while it is free, a first sheet being taken back when the second cannot
// be written.
struct PlanillaExistente
{
    QString ruta; // the sheet already there; nothing was written
};
using EscritoPar = std::variant<std::monostate, PlanillaExistente, Falla, Mensaje>;
EscritoPar grabarPlanillas(const QString& carpeta, const QString& nombre, const DatosECI& datos,
                           bool reemplazar);
QString rutaDePlanilla(const QString& carpeta, const QString& nombre, TipoPlanilla tipo);

// ECI.TXT in the folder, once the values passed the listings' checks: the
// program's own file, so a link of its name is replaced, never written
// through. The path written, the check that failed, or the message.
std::variant<QString, Falla, Mensaje> grabarResumen(const QString& carpeta, const DatosECI& datos);

// The file to open in the desktop's text viewer for the summary written at
// `resumen`. Where viewers read UTF-8 (every desktop but Windows, whose
// Notepad reads the code page) that is a UTF-8 rendering of the same text,
// also named ECI.TXT, in the user's own runtime folder (or cache folder);
// the summary itself stays as written. The summary itself when the
// rendering cannot be written.
QString rutaParaElVisor(const QString& resumen);

} // namespace Operaciones
