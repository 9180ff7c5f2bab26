// Reading a file and naming a failure on Unix.

#include "storage/Archivo.h"
#include "storage/Archivo_plataforma.h"

#include "model/Mostrable.h"
#include "model/TextosArchivos.h"
#include "storage/Escritura_unix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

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

namespace {

FalloDeArchivo deOtro(const QString& ruta, uid_t uid)
{
    return FalloDeArchivo{motivoEsDeOtro(ruta, nombreDeUsuario(uid))};
}

} // namespace

QString nombreDeUsuario(uid_t uid)
{
    // Every name walked or looked at carries its owner's name, for a
    // message that may come, and each lookup reads the user database again
    // (six calls to the system, fourteen lookups a pair of sheets): the last
    // owner's is kept, each thread its own.
    thread_local std::optional<std::pair<uid_t, QString>> ultimo;
    if (ultimo && ultimo->first == uid)
        return ultimo->second;
    const passwd* p = ::getpwuid(uid);
    const QString nombre = p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
    ultimo.emplace(uid, nombre);
    return nombre;
}

std::optional<FalloDeArchivo> abrirParaLeer(const QString& ruta, QFile& archivo)
{
    // A name swapped for a link between the walk's look and this open is
    // refused by the open (O_NOFOLLOW) and walked again, a few times at most.
    for (int vuelta = 0;; ++vuelta) {
        auto camino = Escritura::abrirCamino(ruta, Escritura::Fin::Seguir, false);
        if (const auto* fallo = std::get_if<FalloDeArchivo>(&camino))
            return *fallo;
        const auto& abierto = std::get<Escritura::CaminoAbierto>(camino);
        const int fd = Escritura::sinInterrupcion([&] {
            return ::openat(abierto.carpeta.fd(), abierto.nombre.constData(),
                            O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        });
        if (fd < 0 && errno == ELOOP && vuelta < 3)
            continue;
        if (fd < 0) {
            const int numero = errno;
            struct stat datos
            {
            };
            if ((numero == EACCES || numero == ELOOP) &&
                ::fstatat(abierto.carpeta.fd(), abierto.nombre.constData(), &datos,
                          AT_SYMLINK_NOFOLLOW) == 0 &&
                datos.st_uid != ::geteuid())
                return deOtro(
                    Escritura::unirRuta(abierto.mostrada, QFile::decodeName(abierto.nombre)),
                    datos.st_uid);
            return FalloDeArchivo{motivoDeErrno(numero)};
        }
        struct stat datos
        {
        };
        if (::fstat(fd, &datos) != 0 || !S_ISREG(datos.st_mode)) {
            const bool carpeta = S_ISDIR(datos.st_mode);
            const bool propio = datos.st_uid == ::geteuid();
            const QString dueno = mostrable(nombreDeUsuario(datos.st_uid));
            ::close(fd);
            if (carpeta)
                return FalloDeArchivo{propio ? Textos::kEsCarpeta
                                             : Textos::kEsCarpetaDe.arg(dueno)};
            return FalloDeArchivo{propio ? Textos::kNoEsArchivoComun
                                         : Textos::kNoEsArchivoComunDe.arg(dueno)};
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (!archivo.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return FalloDeArchivo{motivoDelSistema(archivo.errorString())};
        }
        return std::nullopt;
    }
}

std::optional<FalloDeArchivo> prepararCarpetaPropia(const QString& ruta)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat datos
    {
    };
    if (::lstat(nombre.constData(), &datos) != 0) {
        // The missing parents, from the top down, are the owner's alone
        // (mkdir never gives more than the mode asked, whatever the umask).
        QStringList faltan;
        for (QString arriba = QFileInfo(ruta).absolutePath();
             !QFileInfo::exists(arriba) && !QFileInfo(arriba).isSymLink();
             arriba = QFileInfo(arriba).absolutePath())
            faltan.prepend(arriba);
        for (const QString& carpeta : std::as_const(faltan))
            ::mkdir(QFile::encodeName(carpeta).constData(), 0700);
        if ((::mkdir(nombre.constData(), 0700) != 0 && errno != EEXIST) ||
            ::lstat(nombre.constData(), &datos) != 0)
            return FalloDeArchivo{Textos::kNoSePudoCrearCarpeta};
    }
    if (!S_ISDIR(datos.st_mode))
        return FalloDeArchivo{Textos::kNoSePudoCrearCarpeta};
    if (datos.st_uid != ::geteuid())
        return FalloDeArchivo{
            Textos::kCarpetaAjena.arg(nombreParaMostrar(ruta), mostrable(duenoDe(ruta)))};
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

QString duenoDe(const QString& ruta)
{
    struct stat datos
    {
    };
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return {};
    return nombreDeUsuario(datos.st_uid);
}
