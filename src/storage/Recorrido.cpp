/*
 * Walks a path one name at a time from an open folder, following links itself so that each one is
 * judged by its owner and its folder first. The names still to visit form a queue, and a link's
 * target is put at its front. One folder handle is held at a time: a failure releases it, a
 * success hands it over in the result with the last name.
 */
#include "storage/Recorrido.h"

#include "model/TextosArchivos.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace Escritura {

namespace {

// Empty parts are dropped, so "/a//b/" gives a and b; a leading or trailing slash leaves no trace
// here.
QList<QByteArray> partesDe(const QByteArray& ruta)
{
    QList<QByteArray> partes;
    for (const QByteArray& parte : ruta.split('/')) {
        if (!parte.isEmpty())
            partes.append(parte);
    }
    return partes;
}

QString unir(const QString& camino, const QByteArray& nombre)
{
    return unirRuta(camino, QFile::decodeName(nombre));
}

} // namespace

QString unirRuta(const QString& carpeta, const QString& nombre)
{
    if (carpeta.isEmpty())
        return nombre;
    if (carpeta.endsWith(u'/'))
        return carpeta + nombre;
    return carpeta + u'/' + nombre;
}

// The user's own link is followed anywhere, the system's only where the folder is not shared by
// all or is the system's; anyone else's never.
bool seSigue(const Hallado& enlace, const DeCarpeta& carpeta)
{
    if (enlace.propio)
        return true;
    return enlace.delSistema && (!carpeta.compartidaPorTodos || carpeta.delSistema);
}

std::variant<Recorrido, FalloDeArchivo> recorrer(Arbol& arbol, const QString& ruta, Fin fin,
                                                 const Desde* desde)
{
    QList<QByteArray> partes = partesDe(QFile::encodeName(ruta));
    const bool absoluta = ruta.startsWith(u'/');
    int actual = desde ? desde->carpeta : absoluta ? arbol.raiz() : arbol.actual();
    if (actual < 0)
        return FalloDeArchivo{motivoDeErrno(errno)};
    // The path shown: the one the user gave, as the links followed change it.
    QString camino = desde ? desde->mostrada : absoluta ? QStringLiteral("/") : QString();
    // The starting folder already stands for these leading names.
    if (desde)
        partes.remove(0, desde->partes);
    const auto fallar = [&](const QString& motivo) -> std::variant<Recorrido, FalloDeArchivo> {
        arbol.soltar(actual);
        return FalloDeArchivo{motivo};
    };
    int enlaces = 0;
    bool ultimoPorEnlace = false; // the last name is where a link led
    while (!partes.isEmpty()) {
        const QByteArray nombre = partes.takeFirst();
        const bool ultimo = partes.isEmpty();
        if (ultimo && fin != Fin::Carpeta && (nombre == "." || nombre == ".."))
            return fallar(Textos::kEsCarpeta);
        if (nombre == ".")
            continue;
        // The last name is returned unopened, so a link there is not followed and nothing need
        // exist under it.
        if (ultimo && fin == Fin::Nombre)
            return Recorrido{actual, nombre, camino};
        const Hallado h = arbol.abrir(actual, nombre);
        const QString mostrado = unir(camino, nombre);
        switch (h.tipo) {
        case Hallado::Tipo::Carpeta:
            // The caller gets the parent and the name, so the folder just opened is released
            // instead of entered.
            if (ultimo && fin == Fin::Seguir) {
                arbol.soltar(h.mano);
                return Recorrido{actual, nombre, camino};
            }
            arbol.soltar(actual);
            actual = h.mano;
            camino = mostrado;
            continue;
        case Hallado::Tipo::Nada:
            // A missing last name is a valid result, since the file may yet be created, unless a
            // link led to it.
            if (ultimo && fin == Fin::Seguir && h.error == ENOENT) {
                if (ultimoPorEnlace)
                    return fallar(Textos::kNoEsArchivoComun); // a link to nothing
                return Recorrido{actual, nombre, camino};
            }
            return fallar(motivoDeErrno(h.error));
        case Hallado::Tipo::Otro:
            if (ultimo && fin == Fin::Seguir)
                return Recorrido{actual, nombre, camino};
            return fallar(motivoDeErrno(ENOTDIR));
        case Hallado::Tipo::Enlace:
            break;
        }
        const DeCarpeta donde = arbol.mirarCarpeta(actual);
        if (!seSigue(h, donde)) {
            arbol.soltar(h.mano);
            return fallar(motivoEsDeOtro(mostrado, h.dueno));
        }
        // Each link can add names to the queue, so without this limit a circle would never end.
        if (++enlaces > kMaxEnlaces) {
            arbol.soltar(h.mano);
            return fallar(Textos::kEnlacesEnCirculo);
        }
        const auto destino = arbol.leerEnlace(h.mano);
        arbol.soltar(h.mano);
        if (const int* error = std::get_if<int>(&destino))
            return fallar(motivoDeErrno(*error));
        const QByteArray& a = std::get<QByteArray>(destino);
        // With b a link to ../x in a/b/c, the queue [c] becomes [.., x, c], resolved from the
        // folder holding b.
        partes = partesDe(a) + partes;
        // Stays set once the final name was a link; links earlier in the path do not set it.
        ultimoPorEnlace = ultimoPorEnlace || ultimo;
        if (a.startsWith('/')) {
            arbol.soltar(actual);
            actual = arbol.raiz();
            // The old folder is already released, so this returns directly rather than through
            // fallar.
            if (actual < 0)
                return FalloDeArchivo{motivoDeErrno(errno)};
            camino = QStringLiteral("/");
        }
    }
    // The names ran out inside a folder, as with "/", so there is no file name to return.
    if (fin != Fin::Carpeta)
        return fallar(Textos::kEsCarpeta);
    return Recorrido{actual, QByteArray(), camino};
}

} // namespace Escritura
