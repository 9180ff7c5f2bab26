#include "storage/Archivo.h"

#include "model/Textos.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <cerrno>
#include <utility>

namespace {

using namespace Qt::StringLiterals;

// The reasons users meet, by errno.
const std::pair<int, QString>* motivos(std::size_t* cuantos)
{
    static const std::pair<int, QString> tabla[] = {
        {ENOENT, Textos::kNoExiste},   {ENOTDIR, Textos::kRutaSinCarpeta},
        {EACCES, Textos::kSinPermiso}, {EPERM, Textos::kSinPermiso},
        {ENOSPC, Textos::kDiscoLleno},
#ifdef EDQUOT
        {EDQUOT, Textos::kDiscoLleno},
#endif
        {EROFS, Textos::kSoloLectura}, {ENAMETOOLONG, Textos::kNombreLargo},
        {EISDIR, Textos::kEsCarpeta},  {EFBIG, Textos::kDemasiadoGrande},
    };
    *cuantos = std::size(tabla);
    return tabla;
}

#ifdef Q_OS_WIN
// The same reasons by Windows error code, the number behind the text of a
// Windows file error (Qt words it with qt_error_string() too). A file that
// another program holds open, a sheet open in a spreadsheet, is met there.
const std::pair<int, QString>* motivosDeWindows(std::size_t* cuantos)
{
    static const std::pair<int, QString> tabla[] = {
        {ERROR_FILE_NOT_FOUND, Textos::kNoExiste},
        {ERROR_PATH_NOT_FOUND, Textos::kNoExiste},
        {ERROR_ACCESS_DENIED, Textos::kSinPermiso},
        {ERROR_SHARING_VIOLATION, Textos::kEnUso},
        {ERROR_LOCK_VIOLATION, Textos::kEnUso},
        {ERROR_DISK_FULL, Textos::kDiscoLleno},
        {ERROR_HANDLE_DISK_FULL, Textos::kDiscoLleno},
        {ERROR_WRITE_PROTECT, Textos::kSoloLectura},
        {ERROR_FILENAME_EXCED_RANGE, Textos::kNombreLargo},
        {ERROR_FILE_EXISTS, Textos::kYaExiste},
        {ERROR_ALREADY_EXISTS, Textos::kYaExiste},
        {ERROR_FILE_TOO_LARGE, Textos::kDemasiadoGrande},
    };
    *cuantos = std::size(tabla);
    return tabla;
}
#endif

} // namespace

QString motivoDeErrno(int numero)
{
    std::size_t n = 0;
    const auto* tabla = motivos(&n);
    for (std::size_t i = 0; i < n; ++i) {
        if (tabla[i].first == numero)
            return tabla[i].second;
    }
    return qt_error_string(numero);
}

QString motivoDelSistema(const QString& textoDelSistema)
{
    // Qt words a system error as qt_error_string() does, whatever the file
    // operation; the same words are looked up here.
    std::size_t n = 0;
#ifdef Q_OS_WIN
    const auto* tabla = motivosDeWindows(&n);
#else
    const auto* tabla = motivos(&n);
#endif
    for (std::size_t i = 0; i < n; ++i) {
        if (textoDelSistema == qt_error_string(tabla[i].first))
            return tabla[i].second;
    }
    return textoDelSistema;
}

bool hayAlgoEn(const QString& ruta)
{
    const QFileInfo info(ruta);
    return info.exists() || info.isSymLink();
}

std::optional<FalloDeArchivo> revisarArchivoComun(const QString& ruta, Enlaces enlaces)
{
    const QFileInfo info(ruta);
    if (enlaces == Enlaces::Reemplazar && info.isSymLink())
        return std::nullopt;
    if (!hayAlgoEn(ruta))
        return std::nullopt;
    if (info.isDir())
        return FalloDeArchivo{Textos::kEsCarpeta};
    if (!info.isFile()) // a pipe, a device, a socket, or a link to nothing
        return FalloDeArchivo{Textos::kNoEsArchivoComun};
    return std::nullopt;
}

std::optional<FalloDeArchivo> abrirParaLeer(const QString& ruta, QFile& archivo)
{
#ifdef Q_OS_UNIX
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
#else
    if (auto fallo = revisarArchivoComun(ruta))
        return fallo;
    archivo.setFileName(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return FalloDeArchivo{motivoDelSistema(archivo.errorString())};
    return std::nullopt;
#endif
}
