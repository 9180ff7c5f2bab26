#include "storage/Escritura.h"
#include "storage/Carpeta.h"
#include "storage/Escritura_plataforma.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "storage/Archivo_plataforma.h"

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
    // The system's generator, a few bytes a name: the global one seeds its
    // whole state from the processor's entropy source on first use, which
    // alone took a tenth of a short command's run.
    const quint32 azar = QRandomGenerator::system()->bounded(36u * 36 * 36 * 36 * 36 * 36);
    return QString::number(azar, 36).rightJustified(6, u'0');
}

std::optional<FalloDeArchivo> escribirArchivoEn(Carpeta& carpeta, const QString& nombre,
                                                const QByteArray& bytes, bool crear,
                                                const Nuevo& como)
{
    carpeta.quitarTemporalesMuertos(nombre);
    // A name free when it was looked at is taken only while it stays free: a
    // file that took it meanwhile (another user's, in a group folder) is not
    // replaced.
    const bool libre = crear || carpeta.mirar(nombre).tipo == Entrada::Tipo::Nada;
    auto escrito = carpeta.escribirTemporal(nombre, bytes, como);
    if (const auto* e = std::get_if<ErrorDeCarpeta>(&escrito))
        return FalloDeArchivo{e->motivo};
    const Temporal temporal = std::get<Temporal>(std::move(escrito));
    if (const auto e = carpeta.renombrar(temporal.nombre, nombre, libre)) {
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

namespace {

// Why nothing is written under the name, by what stands there, looked at in
// the folder opened: only regular files are written (a pipe would block or
// turn into a file), a new file takes only a free name, and nothing of
// another user's is replaced, followed or copied; a colleague's sheet with
// one name may only take new lines.
std::optional<QString> motivoDeLoQueHay(const Carpeta& carpeta, const QString& nombre,
                                        const Entrada& e, Modo modo, Enlaces enlaces)
{
    switch (e.tipo) {
    case Entrada::Tipo::Nada:
        return std::nullopt;
    case Entrada::Tipo::Otro:
        if (e.esCarpeta)
            return e.propia ? Textos::kEsCarpeta : Textos::kEsCarpetaDe.arg(mostrable(e.dueno));
        return e.propia ? Textos::kNoEsArchivoComun
                        : Textos::kNoEsArchivoComunDe.arg(mostrable(e.dueno));
    case Entrada::Tipo::Enlace:
        if (!e.propia)
            return motivoEsDeOtro(carpeta.rutaDe(nombre), e.dueno);
        if (modo == Modo::Crear)
            return Textos::kYaExiste;
        return std::nullopt; // the user's own link, replaced itself
    case Entrada::Tipo::Archivo:
        if (modo == Modo::Crear)
            return Textos::kYaExiste;
        if (!e.propia && !(modo == Modo::Agregar && e.unSoloNombre))
            return motivoEsDeOtro(carpeta.rutaDe(nombre), e.dueno);
        // A file the user may not write (read-only) is refused, although
        // its folder would let a new file take its name.
        if (e.propia && !e.escribible && enlaces == Enlaces::Seguir)
            return Textos::kSinPermiso;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

PosibleFallo escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo,
                             Enlaces enlaces, Lectores lectores)
{
    // Written in the folder that holds it, opened once, one folder of its
    // path at a time; a new file and a file the user chose go where the
    // user's own links under the name lead, the program's own file replaces
    // a link of its name.
    auto abierta = Carpeta::abrirLaDe(ruta, modo == Modo::Crear ? Enlaces::Seguir : enlaces);
    if (auto* fallo = std::get_if<FalloDeArchivo>(&abierta))
        return *fallo;
    auto& [carpeta, nombre] = std::get<Carpeta::ConNombre>(abierta);
    if (auto motivo = motivoDeLoQueHay(*carpeta, nombre, carpeta->mirar(nombre), modo, enlaces))
        return FalloDeArchivo{*motivo};
    const QString destino = carpeta->rutaDe(nombre);
#ifdef Q_OS_WIN
    if (auto fallo = revisarAjeno(destino, modo == Modo::Agregar))
        return fallo;
#endif
    if (modo != Modo::Crear) {
        if (auto fallo = revisarReemplazo(destino))
            return fallo; // said in its own words before the rename would say "no permission"
    }
    if (auto fallo = revisarNombre(destino))
        return fallo;
    // A file of the user's own with one name keeps its mode, whatever the
    // output; anything else takes the output's own and the umask.
    const Nuevo como{lectores, true, modo == Modo::Agregar};
    try {
        return escribirArchivoEn(*carpeta, nombre, bytes, modo == Modo::Crear, como);
    } catch (const std::bad_alloc&) {
        return FalloDeArchivo{Textos::kSinMemoria};
    }
}

namespace {
thread_local Lote* tLote = nullptr;
} // namespace

Lote::Lote() : m_anterior(tLote)
{
    tLote = this;
}

Lote::~Lote()
{
    tLote = m_anterior;
}

QHash<QByteArray, QList<QByteArray>>* Lote::leidos()
{
    return tLote ? &tLote->m_leidos : nullptr;
}

std::shared_ptr<void>* Lote::deLaPlataforma()
{
    return tLote ? &tLote->m_deLaPlataforma : nullptr;
}

} // namespace Escritura
