// The writes on Unix: the umask, and a temporary that reaches the disk
// before it takes the name, in one step where the file system can.

#include "storage/Escritura_plataforma.h"

#include "model/Textos.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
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
    return std::rename(temporal.constData(), destino.constData()) == 0 ? 0 : errno;
}

} // namespace

QFileDevice::Permissions permisosNuevos(Lectores lectores)
{
    using P = QFileDevice;
    if (lectores == Lectores::Dueno)
        return P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    QFileDevice::Permissions todos = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser |
                                     P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther;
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
    return todos;
}

Escrito revisarNombre(const QString&)
{
    return std::nullopt; // the system's own error names a name too long
}

Escrito revisarReemplazo(const QString&)
{
    return std::nullopt; // the folder alone decides
}

Escrito escribirConTemporal(const QString& ruta, const QByteArray& bytes, Modo modo,
                            Lectores lectores)
{
    quitarTemporalesViejos(ruta);
    const QString plantilla = QFileInfo(ruta).absolutePath() + u'/' + prefijoTemporal(ruta);
    QTemporaryFile temporal(plantilla + u"XXXXXX"_s); // made readable by the owner alone
    if (!temporal.open())
        return fallar(temporal.errorString());
    if (!escribirEn(temporal, bytes) || !temporal.flush() || ::fdatasync(temporal.handle()) != 0)
        return fallar(temporal, errno);
    if (!temporal.setPermissions(permisosNuevos(lectores)))
        return fallar(temporal, errno);
    temporal.close();
    const QByteArray desde = QFile::encodeName(temporal.fileName());
    const QByteArray hacia = QFile::encodeName(ruta);
    if (modo == Modo::Crear) {
        if (const int error = darNombreSinReemplazar(desde, hacia); error != 0)
            return fallar(error == EEXIST ? Textos::kYaExiste : motivoDeErrno(error));
    } else if (std::rename(desde.constData(), hacia.constData()) != 0) {
        return fallar(motivoDeErrno(errno));
    }
    temporal.setAutoRemove(false);
    return std::nullopt;
}

} // namespace Escritura
