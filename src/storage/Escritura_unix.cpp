// The writes on Unix, in the order that survives a crash or a power cut at
// any instant: the new content goes to a temporary of the program's own
// beside the target, gets its mode and reaches the disk; only then does it
// take the target's name, and the folder itself reaches the disk. Every call
// the system may interrupt is made again, and only then.

#include "storage/Escritura_unix.h"

#include "model/TextosArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstdio>

namespace Escritura {

namespace {

using namespace Qt::StringLiterals;

// The old sheet is copied into the new file a block at a time, so that
// appending to a sheet of any size needs the same little memory.
constexpr qsizetype kBloque = 64 * 1024;

} // namespace

bool sinModos(int numero)
{
    return numero == EPERM || numero == EOPNOTSUPP || numero == ENOSYS || numero == EINVAL ||
           numero == EMLINK;
}

bool sinBloqueos(int numero)
{
    return numero == ENOLCK || numero == EOPNOTSUPP || numero == ENOSYS || numero == EINVAL;
}

Escrito fallarConErrno(int numero, bool destinoCambiado)
{
    return FalloDeArchivo{motivoDeErrno(numero), destinoCambiado};
}

Descriptor::~Descriptor()
{
    cerrar();
}

void Descriptor::cerrar()
{
    // Linux closes the descriptor even when close() is interrupted: it is
    // never called twice.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool escribirTodo(int fd, const char* datos, qsizetype largo)
{
    while (largo > 0) {
        const ssize_t n = sinInterrupcion([&] { return ::write(fd, datos, size_t(largo)); });
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC; // a write that takes nothing and says nothing
            return false;
        }
        datos += n;
        largo -= n;
    }
    return true;
}

namespace {

int abrirCarpetaDe(const QString& ruta)
{
    const QByteArray carpeta = QFile::encodeName(QFileInfo(ruta).absolutePath());
    return sinInterrupcion(
        [&] { return ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

} // namespace

Escrito sincronizarCarpeta(const QString& ruta, bool destinoCambiado)
{
    const Descriptor carpeta(abrirCarpetaDe(ruta));
    if (!carpeta.valido())
        return fallarConErrno(errno, destinoCambiado);
    // A file system that cannot sync a folder (EINVAL, as some FUSE ones
    // answer) has nothing more to do: its renames are as far as they go.
    if (sinInterrupcion([&] { return ::fsync(carpeta.fd()); }) != 0 && !sinModos(errno))
        return fallarConErrno(errno, destinoCambiado);
    return std::nullopt;
}

namespace {

// The mode of the file the write leaves: that of the file it replaces, or
// the one a new file gets.
mode_t modoFinal(const QByteArray& destino, Lectores lectores, bool conservar)
{
    struct stat datos
    {
    };
    if (conservar && ::stat(destino.constData(), &datos) == 0 && S_ISREG(datos.st_mode))
        return datos.st_mode & 07777;
    if (lectores == Lectores::Dueno)
        return 0600;
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

// Whether the open descriptor is still the file under the name.
bool mismoArchivo(int fd, const QByteArray& ruta)
{
    struct stat abierto
    {
    };
    struct stat nombre
    {
    };
    return ::fstat(fd, &abierto) == 0 && ::lstat(ruta.constData(), &nombre) == 0 &&
           abierto.st_dev == nombre.st_dev && abierto.st_ino == nombre.st_ino;
}

} // namespace

std::variant<Temporal, FalloDeArchivo> crearTemporal(const QString& destino)
{
    const QString plantilla = QFileInfo(destino).absolutePath() + u'/' + prefijoTemporal(destino);
    for (int intento = 0; intento < 100; ++intento) {
        const quint32 azar = QRandomGenerator::global()->bounded(36u * 36 * 36 * 36 * 36 * 36);
        Temporal t;
        t.ruta = QFile::encodeName(plantilla + QString::number(azar, 36).rightJustified(6, u'0'));
        t.descriptor = Descriptor(sinInterrupcion([&] {
            return ::open(t.ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        }));
        if (!t.descriptor.valido()) {
            if (errno == EEXIST)
                continue;
            return FalloDeArchivo{motivoDeErrno(errno)};
        }
        // Held while it is written: a run that finds it unlocked knows its
        // writer is gone. One that came between the creation and the lock
        // may have taken it away; then another name is tried.
        const bool bloqueado =
            sinInterrupcion([&] { return ::flock(t.descriptor.fd(), LOCK_EX | LOCK_NB); }) == 0;
        if ((!bloqueado && !sinBloqueos(errno)) || !mismoArchivo(t.descriptor.fd(), t.ruta))
            continue;
        return t;
    }
    return FalloDeArchivo{motivoDeErrno(EEXIST)};
}

void descartar(Temporal& temporal)
{
    if (temporal.descriptor.valido())
        ::unlink(temporal.ruta.constData());
    temporal.descriptor.cerrar();
}

Escrito llenarTemporal(Temporal& temporal, const QString& anexarDe, const QByteArray& bytes,
                       mode_t modo)
{
    const int fd = temporal.descriptor.fd();
    if (!anexarDe.isEmpty()) {
        QFile anterior;
        if (auto fallo = abrirParaLeer(anexarDe, anterior))
            return fallo;
        QByteArray bloque(kBloque, Qt::Uninitialized);
        for (;;) {
            const ssize_t n = sinInterrupcion(
                [&] { return ::read(anterior.handle(), bloque.data(), size_t(kBloque)); });
            if (n < 0)
                return fallarConErrno(errno);
            if (n == 0)
                break;
            if (!escribirTodo(fd, bloque.constData(), n))
                return fallarConErrno(errno);
        }
    }
    if (!escribirTodo(fd, bytes.constData(), bytes.size()))
        return fallarConErrno(errno);
    // The mode before the data reach the disk, so both get there together.
    // A file system without Unix modes (a FAT stick, a share) refuses any
    // change of mode of the program's own new file: it keeps the one its
    // mount gives every file, and that is no failure of the write.
    if ((sinInterrupcion([&] { return ::fchmod(fd, modo); }) != 0 && !sinModos(errno)) ||
        sinInterrupcion([&] { return ::fdatasync(fd); }) != 0)
        return fallarConErrno(errno);
    return std::nullopt;
}

mode_t modoDe(const QString& destino, Lectores lectores, bool conservar)
{
    return modoFinal(QFile::encodeName(destino), lectores, conservar);
}

int darNombre(const QByteArray& temporal, const QByteArray& destino, bool crear)
{
    if (!crear) {
        return sinInterrupcion([&] {
                   return std::rename(temporal.constData(), destino.constData());
               }) == 0
                   ? 0
                   : errno;
    }
    // Only while nothing is under the name; where the file system cannot say
    // so in one step, a hard link (which never replaces) does it.
#if defined(Q_OS_LINUX) && defined(SYS_renameat2)
    constexpr unsigned kSinReemplazar = 1; // RENAME_NOREPLACE
    if (sinInterrupcion([&] {
            return int(::syscall(SYS_renameat2, AT_FDCWD, temporal.constData(), AT_FDCWD,
                                 destino.constData(), kSinReemplazar));
        }) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    if (sinInterrupcion([&] { return ::link(temporal.constData(), destino.constData()); }) == 0) {
        ::unlink(temporal.constData());
        return 0;
    }
    if (!sinModos(errno))
        return errno; // the link's own reason, EEXIST included
    // No hard links either (FAT, exFAT, many shares): the name is looked at
    // right before the rename, which still never leaves it half written.
    struct stat datos
    {
    };
    if (::lstat(destino.constData(), &datos) == 0)
        return EEXIST;
    return sinInterrupcion([&] {
               return std::rename(temporal.constData(), destino.constData());
           }) == 0
               ? 0
               : errno;
}

Escrito revisarNombre(const QString&)
{
    return std::nullopt; // the system's own error names a name too long
}

Escrito revisarReemplazo(const QString&)
{
    return std::nullopt; // the folder alone decides
}

void quitarTemporalesMuertos(const QString& ruta)
{
    const QByteArray carpeta = QFile::encodeName(QFileInfo(ruta).absolutePath());
    const QByteArray prefijo = QFile::encodeName(prefijoTemporal(ruta));
    DIR* lista = ::opendir(carpeta.constData());
    if (!lista)
        return;
    QList<QByteArray> nombres;
    while (const dirent* e = ::readdir(lista)) {
        const QByteArray nombre(e->d_name);
        if (nombre.startsWith(prefijo) && nombre.size() == prefijo.size() + 6)
            nombres.append(nombre);
    }
    ::closedir(lista);
    for (const QByteArray& nombre : nombres) {
        const QByteArray temporal = carpeta + '/' + nombre;
        const Descriptor fd(sinInterrupcion([&] {
            return ::open(temporal.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }));
        struct stat datos
        {
        };
        // Only the user's own: another user's file, or a name with another
        // name beside it, is never removed, whatever it is called.
        if (!fd.valido() || ::fstat(fd.fd(), &datos) != 0 || !S_ISREG(datos.st_mode) ||
            datos.st_uid != ::geteuid() || datos.st_nlink != 1)
            continue;
        // A temporary whose writer lives is locked; one that nobody holds was
        // left by a run that was killed.
        if (sinInterrupcion([&] { return ::flock(fd.fd(), LOCK_EX | LOCK_NB); }) == 0 &&
            mismoArchivo(fd.fd(), temporal))
            ::unlink(temporal.constData());
    }
}

Escrito escribirConTemporal(const QString& destino, const QString& anexarDe,
                            const QByteArray& bytes, bool crear, Lectores lectores,
                            bool conservarModo)
{
    quitarTemporalesMuertos(destino);
    auto creado = crearTemporal(destino);
    if (auto* fallo = std::get_if<FalloDeArchivo>(&creado))
        return *fallo;
    Temporal& temporal = std::get<Temporal>(creado);
    if (auto fallo = llenarTemporal(temporal, anexarDe, bytes,
                                    modoDe(destino, lectores, conservarModo))) {
        descartar(temporal);
        return fallo;
    }
    const QByteArray hacia = QFile::encodeName(destino);
    if (const int error = darNombre(temporal.ruta, hacia, crear); error != 0) {
        descartar(temporal);
        return FalloDeArchivo{error == EEXIST && crear ? Textos::kYaExiste
                                                       : motivoDeErrno(error)};
    }
    temporal.descriptor.cerrar();
    return sincronizarCarpeta(destino, true);
}

} // namespace Escritura
