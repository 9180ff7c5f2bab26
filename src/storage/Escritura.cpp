#include "Escritura.h"

#include "model/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

const QString kEsCarpeta = u"es una carpeta, no un archivo"_s;
const QString kNoEsArchivoComun =
    u"no es un archivo común (es una tubería, un dispositivo o un enlace roto)"_s;
const QString kSinMemoria = u"no hay memoria suficiente"_s;
const QString kCaracterSinByte =
    u"el texto tiene un carácter que no se puede escribir en el archivo"_s;

// The old sheet is copied into the new file a block at a time, so that
// appending to a sheet of any size needs the same little memory.
constexpr qint64 kBloque = 64 * 1024;

bool fallar(QString* error, const QString& motivo)
{
    if (error)
        *error = motivo;
    return false;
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

bool escribirSiguiendoEnlaces(const QString& ruta, const QByteArray& bytes, Modo modo,
                              QString* error)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return fallar(error, archivo.errorString());
    if (modo == Modo::Agregar && QFileInfo::exists(ruta)) {
        QFile anterior(ruta);
        if (!anterior.open(QIODevice::ReadOnly))
            return fallar(error, anterior.errorString());
        if (!copiar(anterior, archivo)) {
            const QString motivo = anterior.error() != QFileDevice::NoError ? anterior.errorString()
                                                                            : archivo.errorString();
            archivo.cancelWriting();
            return fallar(error, motivo);
        }
    }
    if (!escribirEn(archivo, bytes) || !archivo.flush()) {
        const QString motivo = archivo.errorString();
        archivo.cancelWriting(); // the temporary file goes; the target was never touched
        return fallar(error, motivo);
    }
    if (!archivo.commit())
        return fallar(error, archivo.errorString());
    return true;
}

// The program's own file replaces whatever stands under its name, a link
// included, and never writes through one.
bool escribirSinSeguirEnlaces(const QString& ruta, const QByteArray& bytes, QString* error)
{
    QTemporaryFile temporal(QFileInfo(ruta).absolutePath() + QStringLiteral("/.ecizep-XXXXXX"));
    if (!temporal.open())
        return fallar(error, temporal.errorString());
    if (!escribirEn(temporal, bytes) || !temporal.flush())
        return fallar(error, temporal.errorString());
    temporal.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    temporal.close();
    if (std::rename(QFile::encodeName(temporal.fileName()).constData(),
                    QFile::encodeName(ruta).constData()) != 0)
        return fallar(error, QString::fromLocal8Bit(std::strerror(errno)));
    temporal.setAutoRemove(false);
    return true;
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

bool escribirTexto(const QString& ruta, const QString& texto, Modo modo, QString* error,
                   Enlaces enlaces)
{
    const auto bytes = CodePage::codificar(texto);
    if (!bytes)
        return fallar(error, kCaracterSinByte);
    return escribirArchivo(ruta, *bytes, modo, error, enlaces);
}

QString noEsArchivoComun(const QString& ruta, Enlaces enlaces)
{
    const QFileInfo info(ruta);
    if (enlaces == Enlaces::Reemplazar && info.isSymLink())
        return {};
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isDir())
        return kEsCarpeta;
    if (!info.isFile()) // a pipe, a device, a socket, or a link to nothing
        return kNoEsArchivoComun;
    return {};
}

bool escribirArchivo(const QString& ruta, const QByteArray& bytes, Modo modo, QString* error,
                     Enlaces enlaces)
{
    // Only regular files are written: a pipe would block or turn into a file.
    if (const QString motivo = noEsArchivoComun(ruta, enlaces); !motivo.isEmpty())
        return fallar(error, motivo);
    try {
        if (enlaces == Enlaces::Reemplazar)
            return escribirSinSeguirEnlaces(ruta, bytes, error);
        return escribirSiguiendoEnlaces(ruta, bytes, modo, error);
    } catch (const std::bad_alloc&) {
        return fallar(error, kSinMemoria);
    }
}

} // namespace Escritura
