// The writes on Windows: handles that can be flushed and renamed, a
// temporary that is a plain create-only file, and the look at a file another
// program holds open before it is replaced.

#include "storage/Archivo_plataforma.h"
#include "storage/Escritura_plataforma.h"

#include "model/TextosArchivos.h"
#include "storage/PuntoDeFalla_win.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <windows.h>

#include <limits>
#include <string>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// The longest name (UTF-16 units) of a file in a Windows folder.
constexpr qsizetype kNombreMaximoWindows = 255;

// The path as Windows' own calls take it.
std::wstring rutaDeWindows(const QString& ruta)
{
    return QDir::toNativeSeparators(ruta).toStdWString();
}

// The reason of the last Windows error, in the program's words where it has them.
QString motivoDeWindows()
{
    return motivoDelSistema(qt_error_string(int(::GetLastError())));
}

// Opens the existing file with the rights asked, sharing everything, so that
// only what another program refuses to share stands in the way.
HANDLE abrirExistente(const QString& ruta, DWORD acceso)
{
    return ::CreateFileW(rutaDeWindows(ruta).c_str(), acceso,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Qt opens files on Windows without a C descriptor to flush through: once
// closed, the file's data reach the disk through a handle of its own.
std::optional<QString> cerradoALoDisco(const QString& ruta)
{
    const HANDLE h =
        PuntoDeFalla::fallar() ? INVALID_HANDLE_VALUE : abrirExistente(ruta, GENERIC_WRITE);
    if (h == INVALID_HANDLE_VALUE)
        return motivoDeWindows();
    const bool escrito = !PuntoDeFalla::fallar() && ::FlushFileBuffers(h) != 0;
    const QString motivo = escrito ? QString() : motivoDeWindows();
    ::CloseHandle(h);
    if (escrito)
        return std::nullopt;
    return motivo;
}

// Windows renames in one step, replacing the target or only while the name
// is free, and can wait until the rename is on the disk.
std::optional<QString> renombrar(const QString& desde, const QString& hacia, bool reemplazar)
{
    const DWORD opciones = MOVEFILE_WRITE_THROUGH | (reemplazar ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!PuntoDeFalla::fallar() &&
        ::MoveFileExW(rutaDeWindows(desde).c_str(), rutaDeWindows(hacia).c_str(), opciones))
        return std::nullopt;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return Textos::kYaExiste;
    return motivoDeWindows();
}

// The permissions of a file the write creates: read and write for all, or
// the owner's alone.
QFileDevice::Permissions permisosNuevos(Lectores lectores)
{
    using P = QFileDevice;
    if (lectores == Lectores::Dueno)
        return P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    return P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser | P::ReadGroup |
           P::WriteGroup | P::ReadOther | P::WriteOther;
}

} // namespace

PosibleFallo revisarNombre(const QString& ruta)
{
    // Windows says a name longer than its file system takes does not exist.
    if (QFileInfo(ruta).fileName().size() > kNombreMaximoWindows)
        return FalloDeArchivo{Textos::kNombreLargo};
    return std::nullopt;
}

PosibleFallo revisarReemplazo(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return std::nullopt; // the write itself tells what stands there
    // The rights a rename over the file needs.
    const HANDLE h = abrirExistente(ruta, GENERIC_WRITE | DELETE);
    if (h == INVALID_HANDLE_VALUE)
        return FalloDeArchivo{motivoDeWindows()};
    ::CloseHandle(h);
    return std::nullopt;
}

namespace {

// Removes the user's own temporaries of this name that a run which is gone
// left behind: one its writer still has open cannot be removed here, and
// another account's stays whatever it is called.
void quitarTemporalesMuertos(const QString& ruta)
{
    const QFileInfo info(ruta);
    const QFileInfoList temporales = info.absoluteDir().entryInfoList(
        {prefijoTemporal(ruta) + u"??????"_s},
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& temporal : temporales) {
        if (esDelUsuario(temporal.filePath()))
            QFile::remove(temporal.filePath());
    }
}

} // namespace

PosibleFallo escribirConTemporal(const QString& destino, const QString& anexarDe,
                                 const QByteArray& bytes, bool crear, Lectores lectores,
                                 bool conservarModo)
{
    quitarTemporalesMuertos(destino);
    const QString plantilla = QFileInfo(destino).absolutePath() + u'/' + prefijoTemporal(destino);
    // A QTemporaryFile keeps its file open after close(), and an open file
    // cannot take another name here: the temporary is a plain new file under
    // a name that was free, removed unless it took the target's.
    QFile temporal;
    for (int intento = 0;; ++intento) {
        const quint32 azar = QRandomGenerator::global()->bounded(36u * 36 * 36 * 36 * 36 * 36);
        temporal.setFileName(plantilla + QString::number(azar, 36).rightJustified(6, u'0'));
        if (PuntoDeFalla::fallar())
            return fallar(motivoDeWindows());
        if (temporal.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!temporal.exists() || intento == 100)
            return fallar(temporal.errorString());
    }
    bool conservar = false;
    const auto quitar = qScopeGuard([&] {
        temporal.close();
        if (!conservar)
            QFile::remove(temporal.fileName());
    });
    if (!anexarDe.isEmpty()) {
        QFile anterior;
        if (auto fallo = abrirParaLeer(anexarDe, anterior))
            return fallo;
        // A colleague's sheet is read no further than a sheet can grow.
        const qint64 tope = esDelUsuario(anexarDe) ? std::numeric_limits<qint64>::max() : kMaxAjeno;
        qint64 leidos = 0;
        QByteArray bloque(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 n = anterior.read(bloque.data(), bloque.size());
            if (n < 0)
                return fallar(anterior.errorString());
            if (n == 0)
                break;
            leidos += n;
            if (leidos > tope)
                return FalloDeArchivo{motivoEsDeOtro(anexarDe, duenoDe(anexarDe))};
            if (PuntoDeFalla::fallar())
                return fallar(motivoDeWindows());
            if (!escribirEn(temporal, QByteArray(bloque.constData(), n)))
                return fallar(temporal, errno);
        }
    }
    if (PuntoDeFalla::fallar())
        return fallar(motivoDeWindows());
    if (!escribirEn(temporal, bytes) || !temporal.flush())
        return fallar(temporal, errno);
    const QFileInfo anterior(destino);
    // Only the user's own file passes its permissions on.
    const bool heredar = conservarModo && anterior.isFile() && esDelUsuario(destino);
    if (!temporal.setPermissions(heredar ? anterior.permissions() : permisosNuevos(lectores)))
        return fallar(temporal, errno);
    temporal.close();
    if (auto fallo = cerradoALoDisco(temporal.fileName()))
        return fallar(*fallo);
    if (auto fallo = renombrar(temporal.fileName(), destino, !crear))
        return fallar(*fallo);
    conservar = true;
    return std::nullopt;
}

} // namespace Escritura
