#include "storage/Escritura.h"

#include "model/CodePage.h"
#include "model/Textos.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <new>

namespace Escritura {

namespace {

// The old sheet is copied into the new file a block at a time, so that
// appending to a sheet of any size needs the same little memory.
constexpr qint64 kBloque = 64 * 1024;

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

Escrito escribirSiguiendoEnlaces(const QString& ruta, const QByteArray& bytes, Modo modo)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return fallar(archivo.errorString());
    if (modo == Modo::Agregar && QFileInfo::exists(ruta)) {
        QFile anterior(ruta);
        if (!anterior.open(QIODevice::ReadOnly))
            return fallar(anterior.errorString());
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
    if (!archivo.commit())
        return fallar(archivo, errno);
    return std::nullopt;
}

// The program's own file replaces whatever stands under its name, a link
// included, and never writes through one.
Escrito escribirSinSeguirEnlaces(const QString& ruta, const QByteArray& bytes)
{
    QTemporaryFile temporal(QFileInfo(ruta).absolutePath() + QStringLiteral("/.ecizep-XXXXXX"));
    if (!temporal.open())
        return fallar(temporal.errorString());
    if (!escribirEn(temporal, bytes) || !temporal.flush())
        return fallar(temporal, errno);
    temporal.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporal.close();
    if (std::rename(QFile::encodeName(temporal.fileName()).constData(),
                    QFile::encodeName(ruta).constData()) != 0)
        return fallar(motivoDeErrno(errno));
    temporal.setAutoRemove(false);
    return std::nullopt;
}

} // namespace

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

Escrito escribirTexto(const QString& ruta, const QString& texto, Modo modo, Enlaces enlaces)
{
    const auto bytes = CodePage::codificar(texto);
    if (!bytes)
        return fallar(Textos::kCaracterSinByte);
    return escribirArchivo(ruta, *bytes, modo, enlaces);
}

Escrito escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo, Enlaces enlaces)
{
    // Only regular files are written: a pipe would block or turn into a file.
    if (auto fallo = revisarArchivoComun(ruta, enlaces))
        return fallo;
    try {
        if (enlaces == Enlaces::Reemplazar)
            return escribirSinSeguirEnlaces(ruta, bytes);
        return escribirSiguiendoEnlaces(ruta, bytes, modo);
    } catch (const std::bad_alloc&) {
        return fallar(Textos::kSinMemoria);
    }
}

} // namespace Escritura
