/*
 * Turns exam files into values and values into files, and hands each outcome back as a variant in
 * which failures carry a finished message or a Falla. Loading reads a file through leerArchivo and
 * sorts what comes back into Cargado, Rechazado or NoLeido; rosters follow a road of their own,
 * from raw bytes to text or book sheets to lines. Writing runs in a fixed order: check the values,
 * build the text, encode it, and only then touch the disk, so a failed check or a character
 * without a byte leaves the files as they were. Single files end in the escribir() that takes
 * bytes, and the two sheets go through grabarPar(). The viewer's copies share one state per
 * process, copiasDeEstaCorrida(), which rutaParaElVisor() fills and borrarCopiasDelVisor() can
 * reset.
 */
#include "operaciones/Operaciones.h"

#include "libros/Libro.h"
#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/CodePage.h"
#include "model/Mostrable.h"
#include "model/OrdenarLista.h"
#include "model/TextosArchivos.h"
#include "model/Validacion.h"
#include "operaciones/Salidas.h"
#include "storage/ArchivoZep.h"
#include "storage/Par.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace Operaciones {

namespace {

using namespace Qt::StringLiterals;

// Notepad reads the code page; every other desktop's viewer reads UTF-8.
#ifdef Q_OS_WIN
constexpr bool kVisorEnUtf8 = false;
#else
constexpr bool kVisorEnUtf8 = true;
#endif

// Whether the file begins as any version of a configuration does: a length
// byte of 4 and four digits.
bool empiezaComoConfiguracion(QFile& archivo)
{
    // The read moves the file's position. A file shorter than the five bytes gives a shorter
    // array, and the size test must come first because at(0) on an empty one is out of range. The
    // bytes 04 '1' '2' '3' '4' pass; 04 '1' '2' 'x' '4' do not.
    const QByteArray cabeza = archivo.read(1 + FormatoZep::kVersion.size());
    return cabeza.size() == 1 + FormatoZep::kVersion.size() &&
           static_cast<unsigned char>(cabeza.at(0)) == FormatoZep::kVersion.size() &&
           std::all_of(cabeza.cbegin() + 1, cabeza.cend(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A spreadsheet's own book in a format only a spreadsheet reads.
bool esLibroDeCalculo(const QString& ruta)
{
    static const QStringList kSufijos{u"fods"_s, u"xls"_s, u"numbers"_s};
    return kSufijos.contains(QFileInfo(ruta).suffix(), Qt::CaseInsensitive);
}

// A book read here as a roster (Libro.h).
bool esLibroLegible(const QString& ruta)
{
    static const QStringList kSufijos{u"ods"_s, u"xlsx"_s, u"xlsm"_s};
    return kSufijos.contains(QFileInfo(ruta).suffix(), Qt::CaseInsensitive);
}

} // namespace

// Only the three cases of the pair use `par`; the others leave its two names out, so the empty
// default is enough for them. The texts are filled with a single arg() call, which keeps a "%1"
// inside a file name from being taken for a place to fill.
Mensaje noSePudoGrabar(const QString& ruta, const QString& motivo, LoQueQueda queda,
                       const std::array<QString, 2>& par)
{
    const QString nombre = nombreParaMostrar(ruta);
    const QString a = nombreParaMostrar(par[0]);
    const QString b = nombreParaMostrar(par[1]);
    switch (queda) {
    case LoQueQueda::SinDecir:
        return Mensaje{Textos::kNoSePudoGrabar.arg(nombre, motivo)};
    case LoQueQueda::Anterior:
        return Mensaje{Textos::kNoSePudoGrabarAnteriorIntacto.arg(nombre, motivo)};
    case LoQueQueda::ParAnterior:
        return Mensaje{Textos::kParIntacto.arg(nombre, motivo, a, b)};
    case LoQueQueda::ParSinEscribir:
        return Mensaje{Textos::kParSinEscribir.arg(nombre, motivo, a, b)};
    case LoQueQueda::ParNuevo:
        return Mensaje{Textos::kParNuevo.arg(nombre, motivo, a, b)};
    }
    // Reached only with a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one is left out.
    return Mensaje{Textos::kNoSePudoGrabar.arg(nombre, motivo)};
}

QString rutaPedida(const QString& nombre)
{
    // With nothing under "parcial" the answer is "parcial.zep"; with a file or folder called
    // "parcial" it stays "parcial".
    return hayAlgoEn(nombre) ? nombre : conExtension(nombre, FormatoZep::kExtension);
}

Carga cargar(const QString& ruta)
{
    const QString nombre = nombreParaMostrar(ruta);
    const ArchivoLeido leido = leerArchivo(ruta);
    if (const auto* datos = std::get_if<DatosECI>(&leido)) {
        Cargado cargado{*datos, std::nullopt, {}};
        // Works on the copy inside `cargado`, so the values handed back already hold the blanks,
        // and the list names the fields that changed.
        cargado.conControles = controlesABlancos(cargado.datos);
        if (!cargado.conControles.isEmpty())
            cargado.aviso =
                Mensaje{Textos::kControlesABlancos.arg(nombre, cargado.conControles.join(u", "))};
        return cargado;
    }
    if (!std::holds_alternative<FalloDeArchivo>(leido)) {
        // Refused: a configuration of another version or damaged, or no
        // configuration at all (a roster, a document), which changes nothing.
        QFile archivo;
        // A file that could not be read skips this test and keeps its own reason. If the second
        // opening fails, or the first bytes do look like a configuration, control goes on to the
        // refusals below.
        if (!abrirParaLeer(ruta, archivo) && !empiezaComoConfiguracion(archivo))
            return NoLeido{{Textos::kNoEsConfiguracion.arg(nombre)}};
    }
    // The false says that this text does not name the file, so a front end working through many
    // files has to add the name.
    if (std::holds_alternative<VersionIncompatible>(leido))
        return Rechazado{{Textos::kVersionIncompatible, false}};
    if (const auto* danado = std::get_if<ArchivoDanado>(&leido))
        return Rechazado{{Textos::kArchivoDanado.arg(nombre, danado->motivo)}};
    // The other outcomes have returned by now; std::get would throw on any alternative but
    // FalloDeArchivo, so a new one in ArchivoLeido needs its own branch above.
    return NoLeido{{Textos::kNoSePudoLeer.arg(nombre, std::get<FalloDeArchivo>(leido).motivo)}};
}

std::optional<Mensaje> revisarSoltado(const QString& ruta, bool enEstudiantes)
{
    const QString nombre = nombreParaMostrar(ruta);
    // Rosters and foreign books are told by their suffix alone, before the file is opened. A
    // roster on the students' page is therefore accepted here even if it cannot be read;
    // leerListaDeEstudiantes() reports that later.
    if (esListaDeEstudiantes(ruta))
        return enEstudiantes ? std::nullopt
                             : std::optional(Mensaje{Textos::kListaFueraDeEstudiantes.arg(nombre)});
    if (esLibroDeCalculo(ruta))
        return Mensaje{Textos::kLibroDeCalculo.arg(nombre)};
    QFile archivo;
    if (const auto fallo = abrirParaLeer(ruta, archivo))
        return Mensaje{Textos::kNoSePudoLeer.arg(nombre, fallo->motivo)};
    // Looks at the first bytes only: a damaged configuration passes here and is refused by
    // cargar().
    if (!empiezaComoConfiguracion(archivo))
        return Mensaje{Textos::kNoEsConfiguracion.arg(nombre) + u' ' + Textos::kQueSeSuelta};
    return std::nullopt;
}

bool esListaDeEstudiantes(const QString& ruta)
{
    const QString sufijo = QFileInfo(ruta).suffix();
    return sufijo.compare(u"txt"_s, Qt::CaseInsensitive) == 0 ||
           sufijo.compare(u"csv"_s, Qt::CaseInsensitive) == 0 || esLibroLegible(ruta);
}

namespace {

// A roster's text: a byte-order mark names its encoding (a spreadsheet's
// "Unicode text" is UTF-16); without one, UTF-8 when the bytes are, else the
// code page (a spreadsheet's "CSV" on Windows).
QString textoDeLista(const QByteArray& bytes)
{
    // No mark is the beginning of another, so the order of the table does not matter.
    const struct
    {
        QByteArrayView marca;
        QStringDecoder::Encoding codificacion;
    } marcas[] = {
        {"\xEF\xBB\xBF", QStringDecoder::Utf8},
        {"\xFF\xFE", QStringDecoder::Utf16LE},
        {"\xFE\xFF", QStringDecoder::Utf16BE},
    };
    for (const auto& m : marcas) {
        if (bytes.startsWith(m.marca)) {
            QStringDecoder decodificador(m.codificacion, QStringDecoder::Flag::Stateless);
            // The mark is cut off before decoding, so it cannot end up as part of the first
            // student's name.
            return decodificador.decode(QByteArrayView(bytes).sliced(m.marca.size()));
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The type must be QString: decode() returns a lazy object, and the conversion that sets the
    // error flag happens on this assignment. With auto, hasError() would be asked too early.
    // Stateless makes a sequence cut short at the end count as an error too.
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    // The bytes 4D 75 F1 6F 7A are not UTF-8, because F1 must be followed by continuation bytes,
    // so they come here. Latin-1 is the last resort since it has a character for every byte.
    return CodePage::decodificar(bytes).value_or(QString::fromLatin1(bytes));
}

// Why a book was refused, in the user's words.
Mensaje rechazoDeLibro(const Libro::Rechazo& rechazo, const QString& nombre)
{
    constexpr qsizetype kMB = 1024 * 1024;
    switch (rechazo.fallo) {
    case Libro::Fallo::NoEsLibro:
        return Mensaje{Textos::kLibroNoEsLibro.arg(nombre)};
    // Leaves the switch for the damaged-book message at the end, which also serves any value
    // without a case.
    case Libro::Fallo::Danado:
        break;
    case Libro::Fallo::Cifrado:
        return Mensaje{Textos::kLibroCifrado.arg(nombre)};
    case Libro::Fallo::EsXls:
        return Mensaje{Textos::kLibroXls.arg(nombre)};
    case Libro::Fallo::Inflado:
        // The limit is kept in bytes and shown in whole megabytes.
        return Mensaje{Textos::kLibroInflado.arg(nombre).arg(Libro::kMaxPorParte / kMB)};
    case Libro::Fallo::MuchasPartes:
        return Mensaje{Textos::kLibroMuchasPartes.arg(nombre).arg(Libro::kMaxPartes)};
    case Libro::Fallo::Profundo:
        return Mensaje{Textos::kLibroProfundo.arg(nombre).arg(Libro::kMaxProfundidad)};
    case Libro::Fallo::ConDtd:
        return Mensaje{Textos::kLibroConDtd.arg(nombre)};
    case Libro::Fallo::NombreDeParte:
        return Mensaje{Textos::kLibroNombreDeParte.arg(nombre, mostrable(rechazo.parte))};
    case Libro::Fallo::MuchasFilas:
        return Mensaje{
            Textos::kLibroMuchasFilas.arg(nombre).arg(Libro::kMaxFilas).arg(Libro::kMaxCeldas)};
    case Libro::Fallo::MuchasHojas:
        return Mensaje{Textos::kLibroMuchasHojas.arg(nombre).arg(Libro::kMaxHojas)};
    case Libro::Fallo::MuchoTexto:
        return Mensaje{Textos::kListaDemasiadoGrande.arg(nombre)};
    }
    return Mensaje{Textos::kLibroDanado.arg(nombre)};
}

// The roster of a book: its first sheet, or the only one with anything in
// it; the sheets to choose from when several have.
std::variant<ListaPegada, Mensaje, HojasDeLibro> listaDeLibro(const QByteArray& bytes,
                                                              const QString& nombre)
{
    auto leido = Libro::leer(bytes);
    if (const auto* rechazo = std::get_if<Libro::Rechazo>(&leido))
        return rechazoDeLibro(*rechazo, nombre);
    const auto& hojas = std::get<QList<Libro::Hoja>>(leido);
    HojasDeLibro conDatos;
    for (const Libro::Hoja& hoja : hojas) {
        if (hoja.filas.isEmpty())
            continue;
        // Names and rosters are appended together, so the same index means the same sheet in both
        // lists; preguntaDeHoja() and whoever picks a roster depend on that.
        conDatos.nombres.append(hoja.nombre);
        conDatos.listas.append(lineasDeFilas(hoja.filas));
    }
    // With every sheet empty the answer is the first one's empty roster, not a message. This needs
    // a successful read to hold at least one sheet.
    if (conDatos.listas.isEmpty())
        return lineasDeFilas(hojas.constFirst().filas);
    if (conDatos.listas.size() == 1)
        return conDatos.listas.constFirst();
    return conDatos;
}

} // namespace

QString preguntaDeHoja(const HojasDeLibro& hojas, qsizetype cual, const QString& archivo)
{
    QStringList nombres;
    for (const QString& nombre : hojas.nombres)
        nombres.append(u"«"_s + mostrable(nombre) + u"»"_s);
    // Of three sheets, `cual` 0 and 1 get the question that offers another sheet, and 2 gets the
    // one for the last. `cual` must be a valid index, as it is used unchecked below.
    const QString& pregunta =
        cual + 1 < hojas.nombres.size() ? Textos::kLibroVariasHojas : Textos::kLibroUltimaHoja;
    return pregunta.arg(archivo, QString::number(hojas.nombres.size()), nombres.join(u", "_s),
                        mostrable(hojas.nombres[cual]));
}

std::variant<ListaPegada, Mensaje, HojasDeLibro> leerListaDeEstudiantes(const QString& ruta)
{
    QFile archivo;
    if (const auto fallo = abrirParaLeer(ruta, archivo))
        return Mensaje{Textos::kNoSePudoLeer.arg(nombreParaMostrar(ruta), fallo->motivo)};
    // One byte past the limit is enough to tell a file that is too large from one of exactly
    // kMaxLista bytes, without reading the rest. For a book the limit applies to the file as
    // stored.
    const QByteArray bytes = archivo.read(kMaxLista + 1);
    if (bytes.size() > kMaxLista)
        return Mensaje{Textos::kListaDemasiadoGrande.arg(nombreParaMostrar(ruta))};
    if (esLibroLegible(ruta))
        return listaDeLibro(bytes, nombreParaMostrar(ruta));
    const QString texto = textoDeLista(bytes);
    // Any suffix that is neither a book's nor .csv is read as pasted text, not only .txt.
    if (QFileInfo(ruta).suffix().compare(u"csv"_s, Qt::CaseInsensitive) == 0)
        return lineasDeCsv(texto);
    return lineasDeLista(texto);
}

std::variant<Planillas, Falla> prepararPlanillas(const DatosECI& datos)
{
    // The texts of the sheets the command line writes as a pair.
    const Salidas::Salida& par = Salidas::kPlanillas;
    if (auto falla = revisar(datos, par.revisar))
        return *falla;
    // The order ties the output's files to the fields: file 0 fills `estudiantes` and file 1 fills
    // `correctores`.
    return Planillas{par.archivos[0].armar(datos), par.archivos[1].armar(datos)};
}

const QString& textoDe(const Planillas& planillas, TipoPlanilla tipo)
{
    // Returns a reference into `planillas`, which must outlive its use.
    return tipo == TipoPlanilla::Estudiantes ? planillas.estudiantes : planillas.correctores;
}

std::variant<Grabacion, Falla> prepararGrabacion(const DatosECI& datos)
{
    // Every value is looked at in the window's order and places, before the
    // roster moves, so the first failure names the field the user sees.
    if (auto falla = revisar(datos, Destino::Registro))
        return *falla;
    QStringList roster(datos.Estudiantes.cbegin(), datos.Estudiantes.cend());
    // The sorted roster is kept for the window and also copied into the values below, so the
    // record and what the window shows afterwards hold the same order.
    Grabacion grabacion{compactarEstudiantes(roster), {}};
    DatosECI compactados = datos;
    // The list must not be longer than the Estudiantes array, as std::copy does not check the
    // room.
    std::copy(grabacion.estudiantes.cbegin(), grabacion.estudiantes.cend(),
              compactados.Estudiantes.begin());
    // Building the record can fail on its own, even after the checks above, and that failure goes
    // back in the same form.
    RegistroArmado armado = ArmarRegistro(compactados);
    if (auto* falla = std::get_if<Falla>(&armado))
        return *falla;
    grabacion.registro = std::move(std::get<QByteArray>(armado));
    return grabacion;
}

namespace {

// The bytes of an output's content, as its description says; nothing when
// a character has no byte in the code page.
std::optional<QByteArray> bytesDe(const Salidas::ComoSeEscribe& salida, const QString& texto)
{
    if (salida.bytes == Salidas::Bytes::Utf8)
        return texto.toUtf8();
    return CodePage::codificar(texto);
}

} // namespace

Resultado escribir(const Salidas::ComoSeEscribe& salida, const QString& ruta,
                   const QByteArray& bytes, Escritura::Modo modo)
{
    // Asked before the write, because afterwards the disk no longer tells whether a file was
    // there; the failure message depends on it.
    const bool existia = QFileInfo(ruta).isFile();
    const auto fallo =
        Escritura::escribirArchivo(ruta, bytes, modo, salida.enlaces, salida.lectores);
    if (!fallo)
        return Escrito{ruta};
    // The case is recognised by the text of the reason, so escribirArchivo must give exactly
    // Textos::kYaExiste for it; with another wording the user would get a plain failure instead of
    // the question to replace.
    if (modo == Escritura::Modo::Crear && fallo->motivo == Textos::kYaExiste)
        return YaExiste{ruta};
    // The earlier file is called intact only if there was one and the write reports that it did
    // not change the destination; otherwise the message says nothing about what is left.
    return noSePudoGrabar(ruta, fallo->motivo,
                          existia && !fallo->destinoCambiado ? LoQueQueda::Anterior
                                                             : LoQueQueda::SinDecir);
}

Resultado escribir(const Salidas::ComoSeEscribe& salida, const QString& ruta, const QString& texto,
                   Escritura::Modo modo)
{
    // Encoding comes before the file is opened, so a character without a byte in the code page
    // cannot cost the user the earlier file.
    const auto bytes = bytesDe(salida, texto);
    if (!bytes)
        return noSePudoGrabar(ruta, Textos::kCaracterSinByte);
    return escribir(salida, ruta, *bytes, modo);
}

std::optional<Mensaje> revisarDestino(const QString& ruta)
{
    if (const auto fallo = revisarArchivoComun(ruta))
        return noSePudoGrabar(ruta, fallo->motivo);
    return std::nullopt;
}

Resultado grabarConfiguracion(const QString& ruta, const QByteArray& registro)
{
    return escribir(Salidas::kConfiguracion, ruta, registro, Escritura::Modo::Reemplazar);
}

Resultado grabarPlanilla(const QString& ruta, const QString& texto, Escritura::Modo modo)
{
    return escribir(Salidas::kPlanillaElegida, ruta, texto, modo);
}

namespace {

// The pair of an output, both files as one (storage/Par.h).
Resultado grabarPar(const Salidas::Salida& salida, const QString& carpeta, const QString& nombre,
                    const DatosECI& datos, bool reemplazar)
{
    std::array<Escritura::Hoja, 2> hojas;
    std::array<QString, 2> rutas;
    // Both sheets are built and encoded before either is written: a bad character in the second
    // one returns here with the first still unwritten.
    for (int i = 0; i < 2; ++i) {
        const Salidas::ArchivoDeSalida& archivo = salida.archivos[i];
        rutas[i] = archivo.ruta(carpeta, nombre);
        hojas[i].nombre = QFileInfo(rutas[i]).fileName();
        const auto bytes = bytesDe(salida.como, archivo.armar(datos));
        if (!bytes)
            return noSePudoGrabar(rutas[i], Textos::kCaracterSinByte);
        hojas[i].bytes = *bytes;
    }
    const auto escrito =
        Escritura::escribirPar(carpeta, Salidas::nombreDelTurno(nombre), hojas, reemplazar);
    if (const auto* existente = std::get_if<Escritura::HojaExistente>(&escrito))
        return YaExiste{existente->ruta};
    if (const auto* fallo = std::get_if<Escritura::FalloDePar>(&escrito)) {
        // New sheets in place are reported as such whatever was asked. Otherwise `reemplazar`
        // decides the wording: with it the earlier sheets remain, without it neither was written.
        const LoQueQueda queda = fallo->quedan == Escritura::FalloDePar::Quedan::Nuevas
                                     ? LoQueQueda::ParNuevo
                                 : reemplazar ? LoQueQueda::ParAnterior
                                              : LoQueQueda::ParSinEscribir;
        return noSePudoGrabar(fallo->ruta, fallo->motivo, queda, rutas);
    }
    return Escrito{rutas[0]};
}

} // namespace

Resultado grabar(const Salidas::Salida& salida, const QString& carpeta, const QString& nombre,
                 const DatosECI& datos, bool reemplazar, QByteArray* escritos)
{
    if (auto falla = revisar(datos, salida.revisar))
        return *falla;
    // A pair leaves `escritos` untouched; only a single file fills it.
    if (salida.forma == Salidas::Forma::Par)
        return grabarPar(salida, carpeta, nombre, datos, reemplazar);
    const Salidas::ArchivoDeSalida& archivo = salida.archivos[0];
    const QString ruta = archivo.ruta(carpeta, nombre);
    const auto bytes = bytesDe(salida.como, archivo.armar(datos));
    if (!bytes)
        return noSePudoGrabar(ruta, Textos::kCaracterSinByte);
    // Filled before the write, so the bytes are there even when the write then fails; the caller
    // must look at the Resultado before using them.
    if (escritos)
        *escritos = *bytes;
    // `reemplazar` can only add permission: an output whose own rule is Reemplaza replaces the
    // file even when false is passed, as grabarResumen() does.
    const bool reemplaza = salida.siEsta == Salidas::SiEsta::Reemplaza || reemplazar;
    return escribir(salida.como, ruta, *bytes,
                    reemplaza ? Escritura::Modo::Reemplazar : Escritura::Modo::Crear);
}

QStringList rutasDe(const Salidas::Salida& salida, const QString& carpeta, const QString& nombre)
{
    QStringList rutas;
    for (const Salidas::ArchivoDeSalida& archivo : salida.deEsta())
        rutas.append(archivo.ruta(carpeta, nombre));
    return rutas;
}

Resultado grabarPlanillas(const QString& carpeta, const QString& nombre, const DatosECI& datos,
                          bool reemplazar)
{
    return grabar(Salidas::kPlanillas, carpeta, nombre, datos, reemplazar);
}

Resultado grabarResumen(const QString& carpeta, const DatosECI& datos, QByteArray* escritos)
{
    return grabar(Salidas::kResumen, carpeta, QString(), datos, false, escritos);
}

namespace {

// The folder of the viewer's copies: the user's own runtime folder (or cache
// folder), in a folder no one else can enter; "" when there is none.
QString carpetaDeCopiasDelVisor()
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString propia = QDir(carpeta).filePath(u"ecizep"_s);
    // prepararCarpetaPropia() gives back a failure, so a value here means the folder cannot be
    // used and the answer is "".
    return prepararCarpetaPropia(propia) ? QString() : propia;
}

// This run's folder of copies, marked as in use by a lock the run holds
// while it lasts (a run that was killed leaves a lock no one holds).
struct CopiasDeEstaCorrida
{
    QString carpeta;
    std::unique_ptr<QLockFile> enUso;
    int impresiones = 0;
};
CopiasDeEstaCorrida& copiasDeEstaCorrida()
{
    // Created on first use and kept until the process ends, when destroying the QLockFile releases
    // the lock.
    static CopiasDeEstaCorrida copias;
    return copias;
}

// Creating and clearing the copies must use the same name, or a clearing run would not see that a
// folder is in use.
const QString kEnUso = u".en-uso"_s;

} // namespace

QString rutaParaElVisor(const QString& resumen, const QByteArray& escritos)
{
    if (!kVisorEnUtf8)
        return resumen;
    const auto texto = CodePage::decodificar(escritos);
    const QString propia = carpetaDeCopiasDelVisor();
    if (!texto || propia.isEmpty())
        return {};
    CopiasDeEstaCorrida& copias = copiasDeEstaCorrida();
    // The folder is made at the first print, and again if something has removed it since.
    if (copias.carpeta.isEmpty() || !QFileInfo(copias.carpeta).isDir()) {
        // QTemporaryDir replaces the XXXXXX with characters that make the name unique; the prefix
        // before it is what borrarCopiasDelVisor() searches for.
        QTemporaryDir nueva(QDir(propia).filePath(Salidas::kPrefijoVisor + u"XXXXXX"_s));
        if (!nueva.isValid())
            return {};
        auto enUso = std::make_unique<QLockFile>(QDir(nueva.path()).filePath(kEnUso));
        enUso->setStaleLockTime(0); // stale only when its run has ended
        if (!enUso->tryLock(0))
            return {};
        // Until this point an early return deletes the new folder with `nueva`. It is kept only
        // once the lock is held, so no unmarked folder stays behind.
        nueva.setAutoRemove(false);
        copias = {nueva.path(), std::move(enUso), 0};
    }
    // Each print in a folder of its own, kept until the run ends: a viewer
    // that still shows an earlier one keeps it as it was (it would otherwise
    // lose it, or take this one for it), and the folder's name says which
    // print a viewer's title shows.
    const QString carpeta =
        QDir(copias.carpeta).filePath(u"impresion-%1"_s.arg(copias.impresiones + 1));
    if (!QDir().mkdir(carpeta))
        return {};
    // Counted once the folder exists, so if the copy then fails, the next print takes a new number
    // instead of running into the same folder. The first print goes to "impresion-1", the second
    // to "impresion-2".
    ++copias.impresiones;
    const QString copia = QDir(carpeta).filePath(QFileInfo(resumen).fileName());
    if (!std::holds_alternative<Escrito>(
            escribir(Salidas::kCopiaDelVisor, copia, *texto, Escritura::Modo::Reemplazar)))
        return {};
    return copia;
}

void borrarCopiasDelVisor(bool lasDeEstaCorrida)
{
    CopiasDeEstaCorrida& copias = copiasDeEstaCorrida();
    // Dropping the state releases this run's lock and empties `carpeta`, so the loop below treats
    // its folder like those of other runs. The next print starts a new folder and counts from 1.
    if (lasDeEstaCorrida)
        copias = {};
    if (!kVisorEnUtf8)
        return;
    const QString propia = carpetaDeCopiasDelVisor();
    if (propia.isEmpty())
        return;
    const QDir carpeta(propia);
    // Links are left out, so the removal does not start from a link that leads elsewhere.
    for (const QFileInfo& copia :
         carpeta.entryInfoList({Salidas::kPrefijoVisor + u'*'},
                               QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // A lock that can be taken is no other run's: its viewer copies go.
        QLockFile enUso(QDir(copia.filePath()).filePath(kEnUso));
        // The path is compared first, so this run's current folder is passed over without trying
        // its lock.
        if (copia.filePath() != copias.carpeta && enUso.tryLock(0)) {
            // The lock is released before the removal, since an open lock file could keep the
            // folder from being deleted on some systems.
            enUso.unlock();
            QDir(copia.filePath()).removeRecursively();
        }
    }
}

} // namespace Operaciones
