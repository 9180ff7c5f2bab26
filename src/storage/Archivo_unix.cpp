// Reading a file and naming a failure on Unix.

#include "storage/Archivo.h"
#include "storage/Archivo_plataforma.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

QString motivoDelSistema(const QString& textoDelSistema)
{
    // Qt words a system error as qt_error_string() does, whatever the file
    // operation; the same words are looked up here.
    for (const auto& [error, motivo] : motivosPorErrno()) {
        if (textoDelSistema == qt_error_string(error))
            return motivo;
    }
    // Any other error the system words is named by its number.
    for (int numero = 1; numero < 200; ++numero) {
        if (textoDelSistema == qt_error_string(numero))
            return motivoDeErrno(numero);
    }
    return textoDelSistema;
}

std::optional<FalloDeArchivo> abrirParaLeer(const QString& ruta, QFile& archivo)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FalloDeArchivo{motivoDeErrno(errno)};
    struct stat datos
    {
    };
    if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        const bool carpeta = S_ISDIR(datos.st_mode);
        ::close(fd);
        return FalloDeArchivo{carpeta ? Textos::kEsCarpeta : Textos::kNoEsArchivoComun};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FalloDeArchivo{motivoDelSistema(archivo.errorString())};
    }
    return std::nullopt;
}

std::optional<FalloDeArchivo> prepararCarpetaPropia(const QString& ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat datos
    {
    };
    if (::lstat(nombre.constData(), &datos) != 0) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        if ((::mkdir(nombre.constData(), 0700) != 0 && errno != EEXIST) ||
            ::lstat(nombre.constData(), &datos) != 0)
            return FalloDeArchivo{Textos::kNoSePudoCrearCarpeta};
    }
    if (!S_ISDIR(datos.st_mode))
        return FalloDeArchivo{Textos::kNoSePudoCrearCarpeta};
    if (datos.st_uid != ::geteuid())
        return FalloDeArchivo{Textos::kCarpetaAjena.arg(nombreParaMostrar(ruta), duenoDe(ruta))};
    if ((datos.st_mode & 07777) != 0700 && ::chmod(nombre.constData(), 0700) != 0)
        return FalloDeArchivo{motivoDeErrno(errno)};
    return std::nullopt;
}

bool esPropioYPrivado(const QString& ruta)
{
    struct stat datos
    {
    };
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) == 0 && S_ISREG(datos.st_mode) &&
           datos.st_uid == ::geteuid() && datos.st_nlink == 1 && (datos.st_mode & 022) == 0;
}

bool esDelUsuario(const QString& ruta)
{
    struct stat datos
    {
    };
    return ::lstat(QFile::encodeName(ruta).constData(), &datos) != 0 || datos.st_uid == ::geteuid();
}

QString duenoDe(const QString& ruta)
{
    struct stat datos
    {
    };
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {};
    if (const passwd* p = ::getpwuid(datos.st_uid))
        return QString::fromLocal8Bit(p->pw_name);
    return QString::number(datos.st_uid);
}
