#include "app/Consola.h"

#include "app/TextosConsola.h"
#include "model/Validacion.h"
#include "operaciones/Operaciones.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace Consola {

namespace {

using namespace TextosConsola;
using Operaciones::Mensaje;

// A message on the terminal, each of its lines after the program's name.
void escribir(QTextStream& flujo, const QString& texto)
{
    for (const QString& linea : texto.split(u'\n'))
        flujo << kPrefijo << linea << Qt::endl;
}

// A message about one file; one that does not name the file says first
// which one it is about.
void decir(QTextStream& flujo, const QString& archivo, const Mensaje& mensaje)
{
    escribir(flujo,
             mensaje.nombraArchivo
                 ? mensaje.texto
                 : kSobreArchivo.arg(Operaciones::nombreParaMostrar(archivo), mensaje.texto));
}

// The configuration of a file as the load would put it in the window, or
// nothing after saying why there is none.
std::optional<DatosECI> cargar(const QString& archivo, QTextStream& errores)
{
    const Operaciones::Carga carga = Operaciones::cargar(archivo);
    if (const auto* cargado = std::get_if<Operaciones::Cargado>(&carga)) {
        if (cargado->aviso) // a note, not a failure
            decir(errores, archivo, *cargado->aviso);
        return cargado->datos;
    }
    if (const auto* rechazado = std::get_if<Operaciones::Rechazado>(&carga))
        decir(errores, archivo, rechazado->mensaje);
    else
        decir(errores, archivo, std::get<Operaciones::NoLeido>(carga).mensaje);
    return std::nullopt;
}

QString carpetaDeSalida(const Orden& orden, const QString& archivo)
{
    return orden.salida.isEmpty() ? QFileInfo(archivo).absolutePath()
                                  : QDir(orden.salida).absolutePath();
}

int resumen(const Orden& orden, const QString& archivo, QTextStream& errores)
{
    const auto datos = cargar(archivo, errores);
    if (!datos)
        return 1;
    const auto escrito = Operaciones::grabarResumen(carpetaDeSalida(orden, archivo), *datos);
    if (const auto* falla = std::get_if<Falla>(&escrito))
        decir(errores, archivo, {falla->mensaje, false});
    else if (const auto* mensaje = std::get_if<Mensaje>(&escrito))
        decir(errores, archivo, *mensaje);
    return std::holds_alternative<QString>(escrito) ? 0 : 1;
}

int planillas(const Orden& orden, const QString& archivo, QTextStream& errores)
{
    const auto datos = cargar(archivo, errores);
    if (!datos)
        return 1;
    const auto escrito = Operaciones::grabarPlanillas(carpetaDeSalida(orden, archivo),
                                                      QFileInfo(archivo).completeBaseName(), *datos,
                                                      orden.reemplazar);
    if (const auto* existente = std::get_if<Operaciones::PlanillaExistente>(&escrito)) {
        escribir(errores, kPlanillaExiste.arg(Operaciones::nombreParaMostrar(existente->ruta)));
        return 1;
    }
    if (const auto* falla = std::get_if<Falla>(&escrito)) {
        decir(errores, archivo, {falla->mensaje, false});
        return 1;
    }
    if (const auto* mensaje = std::get_if<Mensaje>(&escrito)) {
        decir(errores, archivo, *mensaje);
        return 1;
    }
    return 0;
}

int revisar(const QString& archivo, QTextStream& salida, QTextStream& errores)
{
    const auto datos = cargar(archivo, errores);
    if (!datos)
        return 1;
    const auto falla = revisarDatos(*datos);
    decir(salida, archivo, {falla ? falla->mensaje : kCorrecto, false});
    return falla ? 1 : 0;
}

// The sheets a file's run writes, as paths that compare equal when they
// are one file.
QStringList planillasDe(const Orden& orden, const QString& archivo)
{
    QStringList rutas;
    const QString carpeta = carpetaDeSalida(orden, archivo);
    const QString canonica = QFileInfo(carpeta).canonicalFilePath();
    for (const auto tipo :
         {Operaciones::TipoPlanilla::Estudiantes, Operaciones::TipoPlanilla::Correctores})
        rutas.append(Operaciones::rutaDePlanilla(canonica.isEmpty() ? carpeta : canonica,
                                                 QFileInfo(archivo).completeBaseName(), tipo));
    return rutas;
}

// Two files of one run whose sheets would be one pair: the second would
// replace what the first just wrote. Said of each such pair; true when any.
bool mismasSalidas(const Orden& orden, const QStringList& archivos, QTextStream& errores)
{
    if (orden.tipo != Orden::Tipo::Planillas)
        return false;
#ifdef Q_OS_WIN
    constexpr auto kMayusculas = Qt::CaseInsensitive; // one file on Windows
#else
    constexpr auto kMayusculas = Qt::CaseSensitive;
#endif
    bool alguna = false;
    for (qsizetype i = 0; i < archivos.size(); ++i) {
        const QStringList de = planillasDe(orden, archivos[i]);
        for (qsizetype j = 0; j < i; ++j) {
            if (planillasDe(orden, archivos[j]).constFirst().compare(de.constFirst(), kMayusculas) != 0)
                continue;
            const QStringList mostradas = {
                Operaciones::nombreParaMostrar(archivos[j]), Operaciones::nombreParaMostrar(archivos[i]),
                Operaciones::nombreParaMostrar(de[0]), Operaciones::nombreParaMostrar(de[1])};
            escribir(errores, kMismasPlanillas.arg(mostradas[0], mostradas[1], mostradas[2], mostradas[3]));
            alguna = true;
            break;
        }
    }
    return alguna;
}

} // namespace

int ejecutar(const Orden& orden, QTextStream& salida, QTextStream& errores)
{
    // Two files that would write the same outputs stop the run before
    // anything is written.
    QStringList archivos;
    for (const QString& pedido : orden.archivos)
        archivos.append(Operaciones::rutaPedida(pedido));
    if (mismasSalidas(orden, archivos, errores))
        return 1;
    // One bad file does not stop the others; the result is the worst.
    int resultado = 0;
    for (const QString& pedido : orden.archivos) {
        const QString archivo = Operaciones::rutaPedida(pedido);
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
