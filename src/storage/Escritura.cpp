#include "storage/Escritura.h"
#include "storage/Escritura_plataforma.h"

#include "model/TextosArchivos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <new>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

} // namespace

PosibleFallo fallar(const QString& motivo)
{
    return FalloDeArchivo{motivoDelSistema(motivo)};
}

// Why the device failed. A write the system took only in part (a full disk,
// a size limit) leaves Qt with no words of its own; the system's error,
// taken right after the failure, tells it then.
PosibleFallo fallar(const QFileDevice& dispositivo, int numero)
{
    const QString texto = dispositivo.errorString();
    if (numero != 0 && texto == QFile().errorString())
        return FalloDeArchivo{motivoDeErrno(numero)};
    return fallar(texto);
}

QString prefijoTemporal(const QString& ruta)
{
    const QFileInfo info(ruta);
    return u"."_s + info.fileName() + u".ecizep-"_s;
}

bool escribirEn(QIODevice& dispositivo, const QByteArray& bytes)
{
    qsizetype escritos = 0;
    while (escritos < bytes.size()) {
        const qint64 n = dispositivo.write(bytes.constData() + escritos, bytes.size() - escritos);
        if (n <= 0)
            return false;
        escritos += n;
    }
    return true;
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
    const QString anexarDe =
        modo == Modo::Agregar && QFileInfo(destino).isFile() ? destino : QString();
    try {
        return escribirConTemporal(destino, anexarDe, bytes, modo == Modo::Crear, lectores,
                                   enlaces == Enlaces::Seguir);
    } catch (const std::bad_alloc&) {
        return fallar(Textos::kSinMemoria);
    }
}

} // namespace Escritura
