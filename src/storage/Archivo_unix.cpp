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

namespace {

FalloDeArchivo deOtro(const QString& ruta, uid_t uid)
{
    return FalloDeArchivo{motivoEsDeOtro(ruta, nombreDeUsuario(uid))};
}

} // namespace

QString nombreDeUsuario(uid_t uid)
{
    if (const passwd* p = ::getpwuid(uid))
        return QString::fromLocal8Bit(p->pw_name);
    return QString::number(uid);
}

std::variant<QString, FalloDeArchivo> seguirEnlacesPropios(const QString& ruta)
{
    // As many links as the system itself follows in one path.
    constexpr int kMaxEnlaces = 40;
    QString actual = ruta;
    for (int i = 0; i < kMaxEnlaces; ++i) {
        const QByteArray nombre = QFile::encodeName(actual);
        struct stat datos
        {
        };
        if (::lstat(nombre.constData(), &datos) != 0 || !S_ISLNK(datos.st_mode))
            return actual;
        if (datos.st_uid != ::geteuid() && datos.st_uid != 0)
            return deOtro(actual, datos.st_uid);
        char destino[4096];
        const ssize_t largo = ::readlink(nombre.constData(), destino, sizeof destino);
        if (largo < 0)
            return FalloDeArchivo{motivoDeErrno(errno)};
        if (largo == ssize_t(sizeof destino))
            return FalloDeArchivo{Textos::kNombreLargo};
        const QString siguiente = QFile::decodeName(QByteArray(destino, largo));
        actual = QDir::isAbsolutePath(siguiente)
                     ? siguiente
                     : QFileInfo(actual).absolutePath() + u'/' + siguiente;
    }
    return FalloDeArchivo{Textos::kEnlacesEnCirculo};
}

std::optional<FalloDeArchivo> revisarAjeno(const QString& ruta, bool agregar)
{
    struct stat datos
    {
    };
    if (::lstat(QFile::encodeName(ruta).constData(), &datos) != 0 || datos.st_uid == ::geteuid())
        return std::nullopt;
    // A colleague's sheet takes new lines; they go into a new file of the
    // user's own, after its bytes, which are read without following a link.
    if (agregar && S_ISREG(datos.st_mode) && datos.st_nlink == 1 && datos.st_size <= kMaxAjeno)
        return std::nullopt;
    return deOtro(ruta, datos.st_uid);
}

std::optional<FalloDeArchivo> abrirParaLeer(const QString& ruta, QFile& archivo)
{
    const auto seguida = seguirEnlacesPropios(ruta);
    if (const auto* fallo = std::get_if<FalloDeArchivo>(&seguida))
        return *fallo;
    // The name as it was looked at: a link put there meanwhile is refused.
    const int fd = ::open(QFile::encodeName(std::get<QString>(seguida)).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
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
