#include "storage/Escritura.h"
#include "storage/Carpeta.h"
#include "storage/Escritura_plataforma.h"

#include "model/TextosArchivos.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <new>

namespace Escritura {

using namespace Qt::StringLiterals;

QString prefijoTemporal(const QString& nombre)
{
    return u"."_s + nombre + u".ecizep-"_s;
}

QString azarDeNombre()
{
    const quint32 azar = QRandomGenerator::global()->bounded(36u * 36 * 36 * 36 * 36 * 36);
    return QString::number(azar, 36).rightJustified(6, u'0');
}

std::optional<FalloDeArchivo> escribirArchivoEn(Carpeta& carpeta, const QString& nombre,
                                                const QByteArray& bytes, bool crear,
                                                const Nuevo& como)
{
    carpeta.quitarTemporalesMuertos(nombre);
    auto escrito = carpeta.escribirTemporal(nombre, bytes, como);
    if (const auto* e = std::get_if<ErrorDeCarpeta>(&escrito))
        return FalloDeArchivo{e->motivo};
    const Temporal temporal = std::get<Temporal>(std::move(escrito));
    if (const auto e = carpeta.renombrar(temporal.nombre, nombre, crear)) {
        carpeta.quitar(temporal.nombre);
        if (e->nombreOcupado && crear)
            return FalloDeArchivo{Textos::kYaExiste};
        // A folder where only a file's owner may replace it (sticky), or
        // another user's file in the way: named with its owner.
        const Entrada destino = carpeta.mirar(nombre);
        if (destino.tipo != Entrada::Tipo::Nada && !destino.propia)
            return FalloDeArchivo{motivoEsDeOtro(carpeta.rutaDe(nombre), destino.dueno)};
        return FalloDeArchivo{e->motivo};
    }
    if (const auto e = carpeta.sincronizar())
        return FalloDeArchivo{e->motivo, true};
    return std::nullopt;
}

PosibleFallo escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo,
                             Enlaces enlaces, Lectores lectores)
{
    // Only regular files are written: a pipe would block or turn into a file.
    // A new file refuses anything under its name, a link to nothing too.
    QString destino = ruta;
    if (modo == Modo::Crear) {
        if (hayAlgoEn(ruta))
            return revisarArchivoComun(ruta).value_or(FalloDeArchivo{Textos::kYaExiste});
    } else if (auto fallo = revisarArchivoComun(ruta, enlaces)) {
        return fallo;
    } else if (enlaces == Enlaces::Seguir) {
        // A file the user chose is written where the user's own links under
        // its name lead; another user's link is never followed.
        auto seguida = seguirEnlacesPropios(ruta);
        if (auto* fallo = std::get_if<FalloDeArchivo>(&seguida))
            return *fallo;
        destino = std::get<QString>(seguida);
        if (auto fallo = revisarArchivoComun(destino, Enlaces::Reemplazar))
            return fallo;
    }
    // Nothing of another user's is replaced, followed or copied; a
    // colleague's sheet may only take new lines.
    if (auto fallo = revisarAjeno(destino, modo == Modo::Agregar))
        return fallo;
    if (modo != Modo::Crear) {
        if (auto fallo = revisarReemplazo(destino))
            return fallo; // said in its own words before the rename would say "no permission"
    }
    if (auto fallo = revisarNombre(destino))
        return fallo;
    // A file the user may not write (read-only) is refused, although its
    // folder would let a new file take its name.
    if (modo != Modo::Crear && enlaces == Enlaces::Seguir) {
        const QFileInfo info(destino);
        if (info.exists() && !info.isWritable())
            return FalloDeArchivo{Textos::kSinPermiso};
    }
    // Written in the folder that holds it, opened once.
    const QFileInfo info(destino);
    auto abierta = Carpeta::abrir(info.absolutePath());
    if (auto* fallo = std::get_if<FalloDeArchivo>(&abierta))
        return *fallo;
    // A file of the user's own with one name keeps its mode, whatever the
    // output; anything else takes the output's own and the umask.
    const Nuevo como{lectores, true, modo == Modo::Agregar};
    try {
        return escribirArchivoEn(*std::get<std::unique_ptr<Carpeta>>(abierta), info.fileName(),
                                 bytes, modo == Modo::Crear, como);
    } catch (const std::bad_alloc&) {
        return FalloDeArchivo{Textos::kSinMemoria};
    }
}

} // namespace Escritura
