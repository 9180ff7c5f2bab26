#include "operaciones/Operaciones.h"

#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/OrdenarLista.h"
#include "model/Textos.h"
#include "model/Validacion.h"
#include "storage/ArchivoZep.h"

#include <QDir>
#include <QFileInfo>

namespace Operaciones {

namespace {

QString nativo(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta);
}

} // namespace

Carga cargar(const QString& ruta)
{
    const QString nombre = nativo(ruta);
    const ArchivoLeido leido = LeerArchivo(ruta);
    if (const auto* datos = std::get_if<DatosECI>(&leido))
        return *datos;
    if (std::holds_alternative<VersionIncompatible>(leido))
        return Rechazado{{Textos::kVersionIncompatible, false}};
    if (const auto* danado = std::get_if<ArchivoDanado>(&leido))
        return Rechazado{{Textos::kArchivoDanado.arg(nombre, danado->motivo)}};
    return NoLeido{{Textos::kNoSePudoLeer.arg(nombre, std::get<FalloDeArchivo>(leido).motivo)}};
}

std::optional<Falla> revisarParaListados(const DatosECI& datos)
{
    if (auto falla = revisarDatos(datos))
        return falla;
    return revisarCodificacion(datos, Destino::Listados);
}

std::variant<Grabacion, Falla> prepararGrabacion(const DatosECI& datos)
{
    if (auto falla = revisarDatos(datos))
        return *falla;
    QStringList roster(datos.Estudiantes.cbegin(), datos.Estudiantes.cend());
    Grabacion grabacion{compactarEstudiantes(roster), {}};
    DatosECI compactados = datos;
    std::copy(grabacion.estudiantes.cbegin(), grabacion.estudiantes.cend(),
              compactados.Estudiantes.begin());
    // The record encodes every value once; only when one cannot be written
    // are the values looked at again, in the window's order and places.
    RegistroArmado armado = ArmarRegistro(compactados);
    if (std::holds_alternative<Falla>(armado))
        return revisarCodificacion(datos, Destino::Registro).value_or(std::get<Falla>(armado));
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
    QString texto = Textos::kNoSePudoGrabar.arg(nativo(ruta), fallo->motivo);
    if (existia)
        texto += Textos::kAnteriorIntacto;
    return Mensaje{texto};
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
        return Mensaje{Textos::kNoSePudoGrabar.arg(nativo(ruta), fallo->motivo)};
    return std::nullopt;
}

Escrito grabar(const QString& ruta, const QByteArray& bytes, Escritura::Modo modo, Enlaces enlaces)
{
    const bool existia = QFileInfo(ruta).isFile();
    return comoMensaje(ruta, existia, Escritura::escribirArchivo(ruta, bytes, modo, enlaces));
}

Escrito grabarPlanilla(const QString& ruta, TipoPlanilla tipo, const DatosECI& datos,
                       Escritura::Modo modo, Enlaces enlaces)
{
    const QString texto = tipo == TipoPlanilla::Estudiantes ? ArmarPlanillaEstudiantes(datos)
                                                            : ArmarPlanillaCorrectores(datos);
    return grabarTexto(ruta, texto, modo, enlaces);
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

} // namespace Operaciones
