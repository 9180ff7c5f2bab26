#include "storage/Escritura.h"
#include "storage/Escritura_plataforma.h"

#include "model/CodePage.h"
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

Escrito fallar(const QString& motivo)
{
    return FalloDeArchivo{motivoDelSistema(motivo)};
}

// Why the device failed. A write the system took only in part (a full disk,
// a size limit) leaves Qt with no words of its own; the system's error,
// taken right after the failure, tells it then.
Escrito fallar(const QFileDevice& dispositivo, int numero)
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

Escrito escribirTexto(const QString& ruta, const QString& texto, Modo modo, Enlaces enlaces,
                      Lectores lectores)
{
    const auto bytes = CodePage::codificar(texto);
    if (!bytes)
        return fallar(Textos::kCaracterSinByte);
    return escribirArchivo(ruta, *bytes, modo, enlaces, lectores);
}

Escrito escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo, Enlaces enlaces,
                        Lectores lectores)
{
    // Only regular files are written: a pipe would block or turn into a file.
    // A new file refuses anything under its name, a link to nothing too.
    if (modo == Modo::Crear) {
        if (hayAlgoEn(ruta))
            return revisarArchivoComun(ruta).value_or(FalloDeArchivo{Textos::kYaExiste});
    } else if (auto fallo = revisarArchivoComun(ruta, enlaces)) {
        return fallo;
    } else if (auto fallo = revisarReemplazo(ruta)) {
        return fallo; // said in its own words before the rename would say "no permission"
    }
    if (auto fallo = revisarNombre(ruta))
        return fallo;
    // A file the user chose is written where a link under its name leads;
    // one that may not be written (read-only, another user's) is refused,
    // although its folder would let a new file take its name.
    QString destino = ruta;
    if (modo != Modo::Crear && enlaces == Enlaces::Seguir) {
        const QFileInfo info(ruta);
        if (info.exists() && !info.isWritable())
            return FalloDeArchivo{Textos::kSinPermiso};
        if (info.isSymLink())
            destino = info.canonicalFilePath();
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
