#include "Consola.h"

#include "listings/Planillas.h"
#include "listings/Resumen.h"
#include "model/Validacion.h"
#include "storage/ArchivoZep.h"
#include "storage/Escritura.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace Consola {

namespace {

const QString kCorrecto = u"correcto"_s;
const QString kPlanillaExiste =
    u"La planilla «%1» ya existe; nada se escribió (--reemplazar la reemplaza)."_s;
const QString kSufijoEstudiantes = u"-estudiantes"_s;
const QString kSufijoCorrectores = u"-correctores"_s;

QString nativo(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta);
}

// The configuration of a file as the load would put it in the window, or
// nothing after saying why there is none.
std::optional<DatosECI> cargar(const QString& archivo, QTextStream& errores)
{
    using namespace TextosArchivo;
    const ArchivoLeido leido = LeerArchivo(archivo);
    const QString nombre = nativo(archivo);
    if (const auto* datos = std::get_if<DatosECI>(&leido))
        return *datos;
    if (std::holds_alternative<VersionIncompatible>(leido))
        errores << nombre << u": "_s << kVersionIncompatible << Qt::endl;
    else if (const auto* d = std::get_if<ArchivoDanado>(&leido))
        errores << kArchivoDanado.arg(nombre, d->motivo) << Qt::endl;
    else if (const auto* n = std::get_if<NoLegible>(&leido))
        errores << kNoSePudoLeer.arg(nombre, n->motivo) << Qt::endl;
    return std::nullopt;
}

// The checks the window runs before a listing: the first failure, if any.
std::optional<QString> fallaParaListados(const DatosECI& datos)
{
    if (const auto falla = revisarDatos(datos))
        return falla->mensaje;
    if (const auto falla = revisarCodificacion(datos, Destino::Listados))
        return falla->mensaje;
    return std::nullopt;
}

QString carpetaDeSalida(const Orden& orden, const QString& archivo)
{
    return orden.salida.isEmpty() ? QFileInfo(archivo).absolutePath()
                                  : QDir(orden.salida).absolutePath();
}

bool escribir(const QString& ruta, const QString& texto, Escritura::Enlaces enlaces,
              QTextStream& errores)
{
    QString error;
    if (Escritura::escribirTexto(ruta, texto, Escritura::Modo::Reemplazar, &error, enlaces))
        return true;
    errores << TextosArchivo::kNoSePudoGrabar.arg(nativo(ruta), error) << Qt::endl;
    return false;
}

// The configuration of a file, once it passed the checks every listing runs
// first; or nothing after saying why not.
std::optional<DatosECI> paraListados(const QString& archivo, QTextStream& errores)
{
    const auto datos = cargar(archivo, errores);
    if (!datos)
        return std::nullopt;
    if (const auto falla = fallaParaListados(*datos)) {
        errores << nativo(archivo) << u": "_s << *falla << Qt::endl;
        return std::nullopt;
    }
    return datos;
}

int resumen(const Orden& orden, const QString& archivo, QTextStream& errores)
{
    const auto datos = paraListados(archivo, errores);
    if (!datos)
        return 1;
    // The summary is the program's own file: a link of its name is replaced.
    const QString ruta = QDir(carpetaDeSalida(orden, archivo)).filePath(Resumen::kArchivo);
    return escribir(ruta, ArmarResumen(*datos), Escritura::Enlaces::Reemplazar, errores) ? 0 : 1;
}

int planillas(const Orden& orden, const QString& archivo, QTextStream& errores)
{
    const auto datos = paraListados(archivo, errores);
    if (!datos)
        return 1;
    const QDir carpeta(carpetaDeSalida(orden, archivo));
    const QString base = QFileInfo(archivo).completeBaseName();
    const QString estudiantes = carpeta.filePath(base + kSufijoEstudiantes + Planilla::kExtension);
    const QString correctores = carpeta.filePath(base + kSufijoCorrectores + Planilla::kExtension);
    // Both are looked at before either is written.
    if (!orden.reemplazar) {
        for (const QString& ruta : {estudiantes, correctores}) {
            if (QFileInfo(ruta).exists() || QFileInfo(ruta).isSymLink()) {
                errores << kPlanillaExiste.arg(nativo(ruta)) << Qt::endl;
                return 1;
            }
        }
    }
    const auto enlaces = Escritura::Enlaces::Seguir;
    if (!escribir(estudiantes, ArmarPlanillaEstudiantes(*datos), enlaces, errores))
        return 1;
    return escribir(correctores, ArmarPlanillaCorrectores(*datos), enlaces, errores) ? 0 : 1;
}

int revisar(const QString& archivo, QTextStream& salida, QTextStream& errores)
{
    const auto datos = cargar(archivo, errores);
    if (!datos)
        return 1;
    const auto falla = revisarDatos(*datos);
    salida << nativo(archivo) << u": "_s << (falla ? falla->mensaje : kCorrecto) << Qt::endl;
    return falla ? 1 : 0;
}

} // namespace

int ejecutar(const Orden& orden, QTextStream& salida, QTextStream& errores)
{
    // One bad file does not stop the others; the result is the worst.
    int resultado = 0;
    for (const QString& archivo : orden.archivos) {
        int este = 0;
        switch (orden.tipo) {
        case Orden::Tipo::Resumen:
            este = resumen(orden, archivo, errores);
            break;
        case Orden::Tipo::Planillas:
            este = planillas(orden, archivo, errores);
            break;
        case Orden::Tipo::Revisar:
            este = revisar(archivo, salida, errores);
            break;
        }
        resultado = std::max(resultado, este);
    }
    return resultado;
}

} // namespace Consola
