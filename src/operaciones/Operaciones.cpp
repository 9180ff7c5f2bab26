#include "operaciones/Operaciones.h"

#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/CodePage.h"
#include "model/Mostrable.h"
#include "model/OrdenarLista.h"
#include "model/Textos.h"
#include "model/Validacion.h"
#include "storage/ArchivoZep.h"
#include "storage/Par.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>

namespace Operaciones {

namespace {

using namespace Qt::StringLiterals;

// The largest roster file read: sixty names take a few kilobytes.
constexpr qint64 kMaxLista = 1024 * 1024;

// Notepad reads the code page; every other desktop's viewer reads UTF-8.
#ifdef Q_OS_WIN
constexpr bool kVisorEnUtf8 = false;
#else
constexpr bool kVisorEnUtf8 = true;
#endif

// The lock beside a pair of sheets (".NOMBRE-planillas.ecizep-lock").
const QString kSufijoTurno = u"-planillas.ecizep-lock"_s;

} // namespace

Mensaje noSePudoGrabar(const QString& ruta, const QString& motivo, Quedo quedo,
                       const std::array<QString, 2>& par)
{
    const QString nombre = nombreParaMostrar(ruta);
    const QString a = nombreParaMostrar(par[0]);
    const QString b = nombreParaMostrar(par[1]);
    switch (quedo) {
    case Quedo::Nada:
        return Mensaje{Textos::kNoSePudoGrabar.arg(nombre, motivo)};
    case Quedo::Anterior:
        return Mensaje{Textos::kNoSePudoGrabarAnteriorIntacto.arg(nombre, motivo)};
    case Quedo::ParAnterior:
        return Mensaje{Textos::kParIntacto.arg(nombre, motivo, a, b)};
    case Quedo::ParSinEscribir:
        return Mensaje{Textos::kParSinEscribir.arg(nombre, motivo, a, b)};
    case Quedo::ParNuevo:
        return Mensaje{Textos::kParNuevo.arg(nombre, motivo, a, b)};
    }
    return Mensaje{Textos::kNoSePudoGrabar.arg(nombre, motivo)};
}

QString rutaPedida(const QString& nombre)
{
    return hayAlgoEn(nombre) ? nombre : conExtension(nombre, FormatoZep::kExtension);
}

Carga cargar(const QString& ruta)
{
    const QString nombre = nombreParaMostrar(ruta);
    const ArchivoLeido leido = leerArchivo(ruta);
    if (const auto* datos = std::get_if<DatosECI>(&leido))
        return *datos;
    if (std::holds_alternative<VersionIncompatible>(leido))
        return Rechazado{{Textos::kVersionIncompatible, false}};
    if (const auto* danado = std::get_if<ArchivoDanado>(&leido))
        return Rechazado{{Textos::kArchivoDanado.arg(nombre, danado->motivo)}};
    return NoLeido{{Textos::kNoSePudoLeer.arg(nombre, std::get<FalloDeArchivo>(leido).motivo)}};
}

namespace {

// The checks every listing runs first, then whether each value can be
// written to a listing: the first failure.
std::optional<Falla> revisarParaListados(const DatosECI& datos)
{
    if (auto falla = revisarDatos(datos))
        return falla;
    return revisarCodificacion(datos, Destino::Listados);
}

} // namespace

std::optional<Mensaje> revisarSoltado(const QString& ruta)
{
    QFile archivo;
    if (const auto fallo = abrirParaLeer(ruta, archivo))
        return Mensaje{Textos::kNoSePudoLeer.arg(nombreParaMostrar(ruta), fallo->motivo)};
    const QByteArray cabeza = archivo.read(1 + FormatoZep::kVersion.size());
    const bool version = cabeza.size() == 1 + FormatoZep::kVersion.size() &&
                         static_cast<unsigned char>(cabeza.at(0)) == FormatoZep::kVersion.size() &&
                         std::all_of(cabeza.cbegin() + 1, cabeza.cend(),
                                     [](char c) { return c >= '0' && c <= '9'; });
    if (!version)
        return Mensaje{Textos::kNoEsConfiguracion.arg(nombreParaMostrar(ruta))};
    return std::nullopt;
}

bool esListaDeEstudiantes(const QString& ruta)
{
    const QString sufijo = QFileInfo(ruta).suffix();
    return sufijo.compare(u"txt"_s, Qt::CaseInsensitive) == 0 ||
           sufijo.compare(u"csv"_s, Qt::CaseInsensitive) == 0;
}

std::variant<QString, Mensaje> leerListaDeEstudiantes(const QString& ruta)
{
    QFile archivo;
    if (const auto fallo = abrirParaLeer(ruta, archivo))
        return Mensaje{Textos::kNoSePudoLeer.arg(nombreParaMostrar(ruta), fallo->motivo)};
    const QByteArray bytes = archivo.read(kMaxLista + 1);
    if (bytes.size() > kMaxLista)
        return Mensaje{Textos::kListaDemasiadoGrande.arg(nombreParaMostrar(ruta))};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) // a spreadsheet's "CSV" in the code page
        texto = CodePage::decodificar(bytes).value_or(QString::fromLatin1(bytes));
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

std::variant<Planillas, Falla> prepararPlanillas(const DatosECI& datos)
{
    if (auto falla = revisarParaListados(datos))
        return *falla;
    return Planillas{ArmarPlanillaEstudiantes(datos), ArmarPlanillaCorrectores(datos)};
}

const QString& textoDe(const Planillas& planillas, TipoPlanilla tipo)
{
    return tipo == TipoPlanilla::Estudiantes ? planillas.estudiantes : planillas.correctores;
}

std::variant<Grabacion, Falla> prepararGrabacion(const DatosECI& datos)
{
    // Every value is looked at in the window's order and places, before the
    // roster moves, so the first failure names the field the user sees.
    if (auto falla = revisarDatos(datos))
        return *falla;
    if (auto falla = revisarCodificacion(datos, Destino::Registro))
        return *falla;
    QStringList roster(datos.Estudiantes.cbegin(), datos.Estudiantes.cend());
    Grabacion grabacion{compactarEstudiantes(roster), {}};
    DatosECI compactados = datos;
    std::copy(grabacion.estudiantes.cbegin(), grabacion.estudiantes.cend(),
              compactados.Estudiantes.begin());
    RegistroArmado armado = ArmarRegistro(compactados);
    if (auto* falla = std::get_if<Falla>(&armado))
        return *falla;
    grabacion.registro = std::move(std::get<QByteArray>(armado));
    return grabacion;
}

namespace {

// The message of a failed write: the file, the reason, and that an earlier
// file there (a regular one) was left as it was.
Escrito comoMensaje(const QString& ruta, bool existia, const Escritura::Escrito& fallo)
{
    if (!fallo)
        return std::nullopt;
    return noSePudoGrabar(ruta, fallo->motivo,
                          existia && !fallo->destinoCambiado ? Quedo::Anterior : Quedo::Nada);
}

Escrito grabarTexto(const QString& ruta, const QString& texto, Escritura::Modo modo,
                    Enlaces enlaces)
{
    const bool existia = QFileInfo(ruta).isFile();
    return comoMensaje(ruta, existia, Escritura::escribirTexto(ruta, texto, modo, enlaces));
}

} // namespace

std::optional<Mensaje> revisarDestino(const QString& ruta)
{
    if (const auto fallo = revisarArchivoComun(ruta))
        return noSePudoGrabar(ruta, fallo->motivo);
    return std::nullopt;
}

Escrito grabarConfiguracion(const QString& ruta, const QByteArray& registro)
{
    const bool existia = QFileInfo(ruta).isFile();
    return comoMensaje(ruta, existia,
                       Escritura::escribirArchivo(ruta, registro, Escritura::Modo::Reemplazar,
                                                  Enlaces::Seguir, Escritura::Lectores::Dueno));
}

Escrito grabarPlanilla(const QString& ruta, const QString& texto, Escritura::Modo modo,
                       Enlaces enlaces)
{
    return grabarTexto(ruta, texto, modo, enlaces);
}

QString rutaDePlanilla(const QString& carpeta, const QString& nombre, TipoPlanilla tipo)
{
    const QString& sufijo = tipo == TipoPlanilla::Estudiantes ? Planilla::kSufijoEstudiantes
                                                              : Planilla::kSufijoCorrectores;
    return QDir(carpeta).filePath(nombre + sufijo + Planilla::kExtension);
}

EscritoPar grabarPlanillas(const QString& carpeta, const QString& nombre, const DatosECI& datos,
                           bool reemplazar)
{
    const auto preparadas = prepararPlanillas(datos);
    if (const auto* falla = std::get_if<Falla>(&preparadas))
        return *falla;
    const auto& planillas = std::get<Planillas>(preparadas);
    std::array<Escritura::Hoja, 2> hojas;
    std::array<QString, 2> rutas;
    const TipoPlanilla tipos[] = {TipoPlanilla::Estudiantes, TipoPlanilla::Correctores};
    for (int i = 0; i < 2; ++i) {
        rutas[i] = rutaDePlanilla(carpeta, nombre, tipos[i]);
        hojas[i].nombre = QFileInfo(rutas[i]).fileName();
        const auto bytes = CodePage::codificar(textoDe(planillas, tipos[i]));
        if (!bytes)
            return noSePudoGrabar(rutas[i], Textos::kCaracterSinByte);
        hojas[i].bytes = *bytes;
    }
    const auto escrito =
        Escritura::escribirPar(carpeta, u"."_s + nombre + kSufijoTurno, hojas, reemplazar);
    if (const auto* existente = std::get_if<Escritura::HojaExistente>(&escrito))
        return PlanillaExistente{existente->ruta};
    if (const auto* fallo = std::get_if<Escritura::FalloDePar>(&escrito)) {
        const Quedo quedo = fallo->quedan == Escritura::FalloDePar::Quedan::Nuevas ? Quedo::ParNuevo
                            : reemplazar ? Quedo::ParAnterior
                                         : Quedo::ParSinEscribir;
        return noSePudoGrabar(fallo->ruta, fallo->motivo, quedo, rutas);
    }
    return std::monostate();
}

std::variant<QString, Falla, Mensaje> grabarResumen(const QString& carpeta, const DatosECI& datos)
{
    if (auto falla = revisarParaListados(datos))
        return *falla;
    const QString ruta = QDir(carpeta).absoluteFilePath(Resumen::kArchivo);
    if (auto mensaje = grabarTexto(ruta, ArmarResumen(datos), Escritura::Modo::Reemplazar,
                                   Enlaces::Reemplazar))
        return *mensaje;
    return ruta;
}

QString rutaParaElVisor(const QString& resumen)
{
    if (!kVisorEnUtf8)
        return resumen;
    QFile archivo;
    if (abrirParaLeer(resumen, archivo))
        return resumen;
    const auto texto = CodePage::decodificar(archivo.readAll());
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString copia = QDir(carpeta).filePath(u"ecizep/"_s + QFileInfo(resumen).fileName());
    if (!texto || prepararCarpetaPropia(QFileInfo(copia).absolutePath()))
        return resumen;
    // The user's own folder, the program's own file: a link there is replaced.
    if (Escritura::escribirArchivo(copia, texto->toUtf8(), Escritura::Modo::Reemplazar,
                                   Enlaces::Reemplazar, Escritura::Lectores::Dueno))
        return resumen;
    return copia;
}

} // namespace Operaciones
