#include "storage/Escritura.h"

#include "model/CodePage.h"
#include "model/Textos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <new>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif
#ifdef Q_OS_WIN
#include <QRandomGenerator>
#include <QScopeGuard>

#include <windows.h>
#endif

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// The old sheet is copied into the new file a block at a time, so that
// appending to a sheet of any size needs the same little memory.
constexpr qint64 kBloque = 64 * 1024;

// A temporary of the program's own older than this was left by a run that
// was killed: no write takes so long.
constexpr qint64 kTemporalViejoSegundos = 10 * 60;

#ifdef Q_OS_WIN
// The longest name (UTF-16 units) of a file in a Windows folder.
constexpr qsizetype kNombreMaximoWindows = 255;
#endif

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

// The permissions of a file the write creates: what the umask leaves of
// read and write for all, or the owner's alone.
QFileDevice::Permissions permisosNuevos(Lectores lectores)
{
    using P = QFileDevice;
    if (lectores == Lectores::Dueno)
        return P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    QFileDevice::Permissions todos = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser |
                                     P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther;
#ifdef Q_OS_UNIX
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    if (mascara & S_IRGRP)
        todos &= ~P::ReadGroup;
    if (mascara & S_IWGRP)
        todos &= ~P::WriteGroup;
    if (mascara & S_IROTH)
        todos &= ~P::ReadOther;
    if (mascara & S_IWOTH)
        todos &= ~P::WriteOther;
#endif
    return todos;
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

// The program's own temporaries for the file at the path: ".NAME.ecizep-XXXXXX"
// beside it.
QString prefijoTemporal(const QString& ruta)
{
    const QFileInfo info(ruta);
    return u"."_s + info.fileName() + u".ecizep-"_s;
}

// Removes the temporaries of this name that a killed run left behind.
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

bool aLoDisco(QFileDevice& archivo)
{
#if defined(Q_OS_UNIX)
    return ::fdatasync(archivo.handle()) == 0;
#else
    Q_UNUSED(archivo); // on Windows once it is closed (cerradoALoDisco)
    return true;
#endif
}

#ifdef Q_OS_WIN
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
    const HANDLE h = abrirExistente(ruta, GENERIC_WRITE);
    if (h == INVALID_HANDLE_VALUE)
        return motivoDeWindows();
    const bool escrito = ::FlushFileBuffers(h) != 0;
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
    if (::MoveFileExW(rutaDeWindows(desde).c_str(), rutaDeWindows(hacia).c_str(), opciones))
        return std::nullopt;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return Textos::kYaExiste;
    return motivoDeWindows();
}
#endif

#ifndef Q_OS_WIN
// Gives the temporary the target's name only while nothing is under it.
// Where the file system cannot say so in one step, the name is looked at
// just before.
int darNombreSinReemplazar(const QByteArray& temporal, const QByteArray& destino)
{
#if defined(Q_OS_LINUX) && defined(SYS_renameat2)
    constexpr unsigned kSinReemplazar = 1; // RENAME_NOREPLACE
    if (::syscall(SYS_renameat2, AT_FDCWD, temporal.constData(), AT_FDCWD, destino.constData(),
                  kSinReemplazar) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
#ifdef Q_OS_UNIX
    if (::link(temporal.constData(), destino.constData()) == 0) {
        ::unlink(temporal.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    struct stat datos
    {
    };
    if (::lstat(destino.constData(), &datos) == 0)
        return EEXIST;
#else
    if (QFileInfo::exists(QFile::decodeName(destino)))
        return EEXIST;
#endif
    return std::rename(temporal.constData(), destino.constData()) == 0 ? 0 : errno;
}
#endif

// The program's own file, or a new one: the content goes to a temporary of
// the program's own beside the name, which then replaces whatever stands
// under the name (a link included, never written through), or, to create a
// file, takes the name only while it is free.
Escrito escribirConTemporal(const QString& ruta, const QByteArray& bytes, Modo modo,
                            Lectores lectores)
{
    quitarTemporalesViejos(ruta);
    const QString plantilla = QFileInfo(ruta).absolutePath() + u'/' + prefijoTemporal(ruta);
#ifdef Q_OS_WIN
    // On Windows a QTemporaryFile keeps its file open after close(), and an
    // open file cannot take another name there: the temporary is a plain new
    // file under a name that was free, removed unless it took the target's.
    QFile temporal;
    for (int intento = 0;; ++intento) {
        const quint32 azar = QRandomGenerator::global()->bounded(36u * 36 * 36 * 36 * 36 * 36);
        temporal.setFileName(plantilla + QString::number(azar, 36).rightJustified(6, u'0'));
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
#else
    QTemporaryFile temporal(plantilla + u"XXXXXX"_s); // made readable by the owner alone
    if (!temporal.open())
        return fallar(temporal.errorString());
#endif
    if (!escribirEn(temporal, bytes) || !temporal.flush() || !aLoDisco(temporal))
        return fallar(temporal, errno);
    if (!temporal.setPermissions(permisosNuevos(lectores)))
        return fallar(temporal, errno);
    temporal.close();
#ifdef Q_OS_WIN
    if (auto fallo = cerradoALoDisco(temporal.fileName()))
        return fallar(*fallo);
    if (auto fallo = renombrar(temporal.fileName(), ruta, modo != Modo::Crear))
        return fallar(*fallo);
    conservar = true;
#else
    const QByteArray desde = QFile::encodeName(temporal.fileName());
    const QByteArray hacia = QFile::encodeName(ruta);
    if (modo == Modo::Crear) {
        if (const int error = darNombreSinReemplazar(desde, hacia); error != 0)
            return fallar(error == EEXIST ? Textos::kYaExiste : motivoDeErrno(error));
    } else if (std::rename(desde.constData(), hacia.constData()) != 0) {
        return fallar(motivoDeErrno(errno));
    }
    temporal.setAutoRemove(false);
#endif
    return std::nullopt;
}

} // namespace

Escrito revisarReemplazo(const QString& ruta)
{
#ifdef Q_OS_WIN
    const QFileInfo info(ruta);
    if (!info.exists() || info.isSymLink() || !info.isFile())
        return std::nullopt; // the write itself tells what stands there
    // The rights a rename over the file needs.
    const HANDLE h = abrirExistente(ruta, GENERIC_WRITE | DELETE);
    if (h == INVALID_HANDLE_VALUE)
        return FalloDeArchivo{motivoDeWindows()};
    ::CloseHandle(h);
#else
    Q_UNUSED(ruta);
#endif
    return std::nullopt;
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
#ifdef Q_OS_WIN
    // Windows says a name longer than its file system takes does not exist.
    if (QFileInfo(ruta).fileName().size() > kNombreMaximoWindows)
        return FalloDeArchivo{Textos::kNombreLargo};
#endif
    try {
        if (modo == Modo::Crear || enlaces == Enlaces::Reemplazar)
            return escribirConTemporal(ruta, bytes, modo, lectores);
        return escribirSiguiendoEnlaces(ruta, bytes, modo, lectores);
    } catch (const std::bad_alloc&) {
        return fallar(Textos::kSinMemoria);
    }
}

} // namespace Escritura
