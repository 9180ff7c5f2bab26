#include "storage/Escritura.h"
#include "storage/Escritura_plataforma.h"

#include "model/CodePage.h"
#include "model/Textos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <new>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// The old sheet is copied into the new file a block at a time, so that
// appending to a sheet of any size needs the same little memory.
constexpr qint64 kBloque = 64 * 1024;

// A temporary of the program's own older than this was left by a run that
// was killed: no write takes so long.
constexpr qint64 kTemporalViejoSegundos = 10 * 60;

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

namespace {

// Copies the whole device into the other, block by block.
bool copiar(QIODevice& desde, QIODevice& hacia)
{
    QByteArray bloque(kBloque, Qt::Uninitialized);
    for (;;) {
        const qint64 n = desde.read(bloque.data(), kBloque);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!escribirEn(hacia, QByteArrayView(bloque.constData(), n).toByteArray()))
            return false;
    }
}

Escrito escribirSiguiendoEnlaces(const QString& ruta, const QByteArray& bytes, Modo modo,
                                 Lectores lectores)
{
    const QFileInfo info(ruta);
    const bool nuevo = !info.exists();
    // A file that may not be written (read-only, or another user's) is
    // refused in the program's words; the save file would say it in Qt's.
    if (!nuevo && !info.isWritable())
        return FalloDeArchivo{Textos::kSinPermiso};
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return fallar(archivo.errorString());
    // A file the write creates gets its readers before it holds anything;
    // one that was there keeps its mode.
    if (nuevo && lectores == Lectores::Dueno && !archivo.setPermissions(permisosNuevos(lectores))) {
        const Escrito fallo = fallar(archivo, errno);
        archivo.cancelWriting();
        return fallo;
    }
    if (modo == Modo::Agregar && !nuevo) {
        QFile anterior;
        if (auto fallo = abrirParaLeer(ruta, anterior)) {
            archivo.cancelWriting();
            return fallo;
        }
        if (!copiar(anterior, archivo)) {
            const int numero = errno;
            const bool alLeer = anterior.error() != QFileDevice::NoError;
            const Escrito fallo = alLeer ? fallar(anterior, numero) : fallar(archivo, numero);
            archivo.cancelWriting();
            return fallo;
        }
    }
    if (!escribirEn(archivo, bytes) || !archivo.flush()) {
        const Escrito fallo = fallar(archivo, errno);
        archivo.cancelWriting(); // the temporary file goes; the target was never touched
        return fallo;
    }
    if (!archivo.commit()) // on the disk before it takes the name
        return fallar(archivo, errno);
    return std::nullopt;
}

} // namespace

QString prefijoTemporal(const QString& ruta)
{
    const QFileInfo info(ruta);
    return u"."_s + info.fileName() + u".ecizep-"_s;
}

void quitarTemporalesViejos(const QString& ruta)
{
    const QFileInfo info(ruta);
    const QDir carpeta = info.absoluteDir();
    const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-kTemporalViejoSegundos);
    const QFileInfoList temporales =
        carpeta.entryInfoList({prefijoTemporal(ruta) + u"??????"_s},
                              QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& temporal : temporales) {
        if (temporal.lastModified().toUTC() < limite && temporal.isWritable())
            QFile::remove(temporal.filePath());
    }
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
    try {
        if (modo == Modo::Crear || enlaces == Enlaces::Reemplazar)
            return escribirConTemporal(ruta, bytes, modo, lectores);
        return escribirSiguiendoEnlaces(ruta, bytes, modo, lectores);
    } catch (const std::bad_alloc&) {
        return fallar(Textos::kSinMemoria);
    }
}

} // namespace Escritura
