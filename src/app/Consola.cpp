#include "app/Consola.h"

#include "app/TextosConsola.h"
#include "model/Validacion.h"
#include "operaciones/Operaciones.h"
#include "operaciones/Salidas.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

namespace Consola {

namespace {

using namespace Qt::StringLiterals;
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
        if (!cargado->conControles.isEmpty()) // a note, not a failure
            escribir(errores, kControlesEnConsola.arg(Operaciones::nombreParaMostrar(archivo),
                                                      cargado->conControles.join(u", ")));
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

// What came of a write, told on the terminal: 0 when written, else 1.
int informar(const QString& archivo, const Operaciones::Resultado& resultado, QTextStream& errores)
{
    if (const auto* falla = std::get_if<Falla>(&resultado))
        decir(errores, archivo, {falla->mensaje, false});
    else if (const auto* existe = std::get_if<Operaciones::YaExiste>(&resultado))
        escribir(errores, kPlanillaExiste.arg(Operaciones::nombreParaMostrar(existe->ruta)));
    else if (const auto* mensaje = std::get_if<Mensaje>(&resultado))
        decir(errores, archivo, *mensaje);
    return std::holds_alternative<Operaciones::Escrito>(resultado) ? 0 : 1;
}

// A command that writes: its output of the file's exam, told.
int grabar(const Comando& comando, const Orden& orden, const QString& archivo,
           const DatosECI& datos, QTextStream& errores)
{
    return informar(archivo,
                    Operaciones::grabar(*comando.salida, carpetaDeSalida(orden, archivo),
                                        QFileInfo(archivo).completeBaseName(), datos,
                                        orden.reemplazar),
                    errores);
}

int revisar(const QString& archivo, const DatosECI& datos, QTextStream& salida)
{
    // The checks a save runs (the configuration file is where they go).
    const auto falla = ::revisar(datos, Destino::Registro);
    decir(salida, archivo, {falla ? falla->mensaje : kCorrecto, false});
    return falla ? 1 : 0;
}

// The folder a command writes into for one file, as a path that compares
// equal when it is one folder.
QString enSuCarpeta(const Orden& orden, const QString& archivo)
{
    const QString carpeta = carpetaDeSalida(orden, archivo);
    const QString canonica = QFileInfo(carpeta).canonicalFilePath();
    return canonica.isEmpty() ? carpeta : canonica;
}

// Two files of one run that would write the same files: the second would
// replace what the first just wrote. Said of each such file and the first
// before it that writes them; true when any. Each file's outputs are found
// once (finding them resolves the folder's path, a call per part of it).
bool mismasSalidas(const Comando& comando, const Orden& orden, const QStringList& archivos,
                   QTextStream& errores)
{
    if (!comando.salida)
        return false;
    bool alguna = false;
    QHash<QString, qsizetype> primero; // an output, and the first file that writes it
    for (qsizetype i = 0; i < archivos.size(); ++i) {
        const QStringList de = salidasDe(comando, orden, archivos[i]);
#ifdef Q_OS_WIN
        const QString clave = de.constFirst().toCaseFolded(); // one file on Windows
#else
        const QString clave = de.constFirst();
#endif
        const auto antes = primero.constFind(clave);
        if (antes == primero.cend()) {
            primero.insert(clave, i);
            continue;
        }
        QStringList mostradas;
        for (const QString& ruta : de)
            mostradas.append(kEntreComillas.arg(Operaciones::nombreParaMostrar(ruta)));
        escribir(errores, kMismasSalidas.arg(Operaciones::nombreParaMostrar(archivos[*antes]),
                                             Operaciones::nombreParaMostrar(archivos[i]),
                                             mostradas.join(kY)));
        alguna = true;
    }
    return alguna;
}

const Comando kComandos[] = {
    {u"resumen"_s, true, &Salidas::kResumen, nullptr, u"ARCHIVO.zep... [--salida CARPETA]"_s,
     u"escribe ECI.TXT de cada archivo en la carpeta de ese archivo, como «imprime», sin abrir "
     "el visor; dos en una misma carpeta detienen la orden antes de escribir"_s},
    {u"planillas"_s, true, &Salidas::kPlanillas, nullptr,
     u"ARCHIVO.zep... [--salida CARPETA] [--reemplazar]"_s,
     u"escribe las planillas de cada archivo, como «exportar»: NOMBRE-estudiantes.dat y "
     "NOMBRE-correctores.dat"_s},
    {u"revisar"_s, true, nullptr, revisar, u"ARCHIVO.zep..."_s,
     u"revisa cada archivo como antes de grabar y dice la primera falla de cada uno, o "
     "«correcto»"_s},
};

} // namespace

std::span<const Comando> comandos()
{
    return kComandos;
}

const Comando& comando(const QString& opcion)
{
    for (const Comando& c : kComandos) {
        if (c.opcion == opcion)
            return c;
    }
    qFatal("no hay orden --%s", qPrintable(opcion));
}

QStringList salidasDe(const Comando& comando, const Orden& orden, const QString& archivo)
{
    if (!comando.salida)
        return {};
    return Operaciones::rutasDe(*comando.salida, enSuCarpeta(orden, archivo),
                                QFileInfo(archivo).completeBaseName());
}

int ejecutar(const Orden& orden, QTextStream& salida, QTextStream& errores)
{
    // Two files that would write the same outputs stop the run before
    // anything is written.
    QStringList archivos;
    for (const QString& pedido : orden.archivos)
        archivos.append(Operaciones::rutaPedida(pedido));
    const Comando& este = comando(orden.opcion);
    if (mismasSalidas(este, orden, archivos, errores))
        return 1;
    // One bad file does not stop the others; the result is the worst.
    const Operaciones::Lote lote;
    int resultado = 0;
    for (const QString& pedido : orden.archivos) {
        const QString archivo = Operaciones::rutaPedida(pedido);
        const auto datos = cargar(archivo, errores);
        const int deEste = !datos        ? 1
                           : este.salida ? grabar(este, orden, archivo, *datos, errores)
                                         : este.responder(archivo, *datos, salida);
        resultado = std::max(resultado, deEste);
    }
    return resultado;
}

} // namespace Consola
